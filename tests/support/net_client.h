#pragma once

#include <gmock/gmock.h>

#include "settings.h"
#include "tests/support/machine.h"
#include "tests/support/network.h"
#include "update/net/net_protocols.h"

// Drives the protocols as the update utility does.
class NetClient : public testing::Test {
 protected:
  EFI_STATUS Resolve(const NET_ROUTE_TABLE& table, EFI_IPv4_ADDRESS resolver, const char* name = kHost) {
    DNS_CONTEXT* context = nullptr;
    gDnsStationIp = table.StationAddress;
    gDnsServerIp = resolver;
    RETURN_IF_ERROR(mDns.DNSInit(&mDns, &context, &table.SubnetMask));
    RETURN_IF_ERROR(mDns.DNSConnect(&mDns, mCard.Handle, &table, context));
    return mDns.GetIPbyName(&mDns, context, name);
  }

  EFI_STATUS Connect(const NET_ROUTE_TABLE& table = Fixed(), EFI_IPv4_ADDRESS resolver = Network::kRouter) {
    RETURN_IF_ERROR(Resolve(table, resolver));
    RETURN_IF_ERROR(mHttp.HTTPInit(&mHttp, &mDownload.Context, &table.StationAddress, &table.SubnetMask));
    return mHttp.HTTPConnect(&mHttp, mCard.Handle, &table, mDownload.Context);
  }

  EFI_STATUS Download(const char* path = "/new.zip") {
    void* rom = nullptr;
    UINTN size = 0;
    const EFI_STATUS status = mDownload.Download_File(&mDownload, kHost, path, true, true, &rom, &size);
    mRom = {static_cast<const UINT8*>(rom), size};
    return status;
  }

  // Something that compresses about as well as firmware does.
  static std::vector<UINT8> Image(UINTN size) {
    std::vector<UINT8> image(size);
    UINT32 noise = 1;
    for (UINT8& byte : image) byte = (noise = noise * 1664525 + 1013904223) >> 28;
    return image;
  }

  static NET_ROUTE_TABLE Fixed() {
    return {{192, 168, 1, 7}, Network::kSubnetMask, {{}, {.GatewayAddress = Network::kRouter}}};
  }
  host::Duration Now() { return mMachine.Firmware().Time.Now(); }

  static constexpr const char* kHost = kUpdateServerName.data();

  Machine mMachine;
  Network mNetwork;
  host::NetworkCard& mCard = mNetwork.AddCard();
  NetDnsProtocol& mDns = gNetDnsProtocol;
  NetHttpProtocol& mHttp = gNetHttpProtocol;
  NetDownloadProtocol& mDownload = gNetDownloadProtocol;
  Bytes mRom;
};
