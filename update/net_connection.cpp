#include "update/net_connection.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/text.h"
#include "base/variables.h"
#include "engine/boot/engine.h"
#include "settings.h"
#include "update/download_progress.h"

namespace {

constexpr int kLookupRetries = 2;

// How the station reaches the network.
struct Link {
  UINTN Controller = 0;  // its place among the handles of each network service
  NET_ROUTE_TABLE Addressing;
  EFI_IPv4_ADDRESS DnsServer{};
  bool Routed = true;  // a point-to-point link has no table to hand on

  const NET_ROUTE_TABLE* RouteTable() const { return Routed ? &Addressing : nullptr; }
};

EFI_HANDLE gNetProtocolHandle;
bool gNetConnected;
bool gLeaseHeld;
PPPOE_SERVICE* gPppoeService;
HTTP_CONTEXT* gHttpContext;

bool UsesUpdateServer() {
  return ReadVariableAs<UINT8>(u"FTMActiveFlag", Guid("4034591C-48EA-4CDC-864F-E7CB61CFD0F2")).value_or(1) == 1;
}

std::string ServerName() { return std::string(UsesUpdateServer() ? kUpdateServerName : kDownloadServerName); }

EFI_IPv4_ADDRESS FallbackResolver() { return ParseDottedQuad(kFallbackResolver).value_or(EFI_IPv4_ADDRESS{}); }

template <typename Protocol>
EFI_STATUS Publish(Protocol& protocol) {
  if (gNetProtocolHandle && HandleProtocol<Protocol>(gNetProtocolHandle)) return EFI_SUCCESS;
  RETURN_IF_ERROR(InstallProtocol(gNetProtocolHandle, protocol));
  if constexpr (requires { protocol.ImageHandle; }) protocol.ImageHandle = gDriverImageHandle;
  if constexpr (requires { protocol.ControllerHandle; }) protocol.ControllerHandle = gNetProtocolHandle;
  void* opened = nullptr;
  return gBootServices->OpenProtocol(gNetProtocolHandle, &Protocol::kGuid, &opened, gDriverImageHandle,
                                     gNetProtocolHandle, EFI_OPEN_PROTOCOL_BY_DRIVER);
}

EFI_STATUS InstallNetProtocols() {
  RETURN_IF_ERROR(Publish(gNetDnsProtocol));
  RETURN_IF_ERROR(Publish(gNetHttpProtocol));
  RETURN_IF_ERROR(Publish(gNetPppoeProtocol));
  RETURN_IF_ERROR(Publish(gNetCableProtocol));
  return Publish(gNetDownloadProtocol);
}

template <typename Protocol, typename Lister>
PoolArray<EFI_HANDLE> ControllersOf(Protocol& protocol, Lister list) {
  UINTN count = 0;
  EFI_HANDLE* handles = nullptr;
  if (EFI_ERROR(list(&protocol, &count, &handles))) return {};
  return {handles, count};
}

// Tries the first controller and, where there are just two, the second.
template <typename Attempt>
EFI_STATUS OnEitherController(const PoolArray<EFI_HANDLE>& controllers, Link& link, Attempt attempt) {
  if (controllers.empty()) return EFI_NOT_FOUND;
  const EFI_STATUS status = attempt(controllers[link.Controller = 0]);
  return EFI_ERROR(status) && controllers.size() == 2 ? attempt(controllers[link.Controller = 1]) : status;
}

EFI_STATUS LookUpServer(const Link& link) {
  NetDnsProtocol& dns = gNetDnsProtocol;
  const PoolArray<EFI_HANDLE> controllers = ControllersOf(dns, dns.DNSDeviceHandle);
  if (link.Controller >= controllers.size()) return EFI_NOT_FOUND;
  gDnsStationIp = link.Addressing.StationAddress;
  gDnsServerIp = link.DnsServer;
  for (int retries = 0;; ++retries) {
    DNS_CONTEXT* context = nullptr;
    RETURN_IF_ERROR(dns.DNSInit(&dns, &context, &link.Addressing.SubnetMask));
    RETURN_IF_ERROR(dns.DNSConnect(&dns, controllers[link.Controller], link.RouteTable(), context));
    const EFI_STATUS status = dns.GetIPbyName(&dns, context, ServerName().c_str());
    if (status != EFI_TIMEOUT || retries == kLookupRetries) return status;
    gDnsServerIp = FallbackResolver();
  }
}

EFI_STATUS ConnectToServer(const Link& link) {
  RETURN_IF_ERROR(LookUpServer(link));
  NetHttpProtocol& http = gNetHttpProtocol;
  const PoolArray<EFI_HANDLE> controllers = ControllersOf(http, http.DeviceHandle);
  if (link.Controller >= controllers.size()) return EFI_NOT_FOUND;
  RETURN_IF_ERROR(http.HTTPInit(&http, &gHttpContext, &link.Addressing.StationAddress, &link.Addressing.SubnetMask));
  http.Context = gNetDownloadProtocol.Context = gHttpContext;
  const EFI_STATUS status = http.HTTPConnect(&http, controllers[link.Controller], link.RouteTable(), gHttpContext);
  gNetConnected = status == EFI_SUCCESS;
  return status;
}

// The index's parser has made sure that it is printable ASCII.
std::string RequestPathOf(const IDX_DATA& image) {
  std::string path = Narrow(image.ROMPath + u'/' + image.Name);
  std::ranges::replace(path, '\\', '/');
  return path;
}

}  // namespace

EFI_STATUS NetConnectDhcp() {
  RETURN_IF_ERROR(InstallNetProtocols());
  NetCableProtocol& cable = gNetCableProtocol;
  Link link{.DnsServer = FallbackResolver()};
  const auto lease = [&](EFI_HANDLE controller) { return cable.Start(&cable, controller, &link.Addressing); };
  RETURN_IF_ERROR(OnEitherController(ControllersOf(cable, cable.DeviceHandle), link, lease));
  gLeaseHeld = true;
  return ConnectToServer(link);
}

EFI_STATUS NetConnectPppoe(const PPPOE_CONFIG& login) {
  RETURN_IF_ERROR(InstallNetProtocols());
  NetPppoeProtocol& pppoe = gNetPppoeProtocol;
  Link link{.Addressing = {.SubnetMask = {255, 255, 255, 255}}, .Routed = false};
  const auto dial = [&](EFI_HANDLE controller) {
    RETURN_IF_ERROR(pppoe.PPPOEInit(&pppoe, controller, &gPppoeService, &login));
    RETURN_IF_ERROR(pppoe.Discovery(&pppoe, gPppoeService));
    return pppoe.Session(&pppoe, gPppoeService, &link.Addressing.StationAddress, &link.DnsServer);
  };
  RETURN_IF_ERROR(OnEitherController(ControllersOf(pppoe, pppoe.DeviceHandle), link, dial));
  return ConnectToServer(link);
}

EFI_STATUS NetConnectFixed(const FixedAddresses& addresses) {
  RETURN_IF_ERROR(InstallNetProtocols());
  Link link{.Addressing = {addresses.Station, addresses.SubnetMask, {{.GatewayAddress = addresses.Gateway}}},
            .DnsServer = addresses.DnsServer};
  return OnEitherController(LocateHandles<EFI_IP4_CONFIG_PROTOCOL>(), link,
                            [&link](EFI_HANDLE) { return ConnectToServer(link); });
}

bool NetIsConnected() { return gNetConnected; }

void NetDisconnect() {
  gNetConnected = false;
  if (std::exchange(gLeaseHeld, false)) Ignore(gNetCableProtocol.Stop(&gNetCableProtocol));
  Ignore(gNetPppoeProtocol.PPPOE_Stop(&gNetPppoeProtocol, std::exchange(gPppoeService, nullptr)));
}

EFI_STATUS NetFetchNewestImage(IDX_DATA& image) {
  std::string path(kIndexPathPrefix);
  path.append(UsesUpdateServer() ? "/AM4/private/" : "/Z2/").append(kFirmwareModel).append(".idx");
  RETURN_IF_ERROR(gNetHttpProtocol.GET_Idx(&gNetHttpProtocol, gHttpContext, ServerName().c_str(), path.c_str()));
  image = IndexOf(*gHttpContext).Newest;
  return EFI_SUCCESS;
}

EFI_STATUS NetDownloadImage(const IDX_DATA& image, Bytes& file) {
  constexpr bool kUnzip = true;
  constexpr bool kCopyToUsb = true;

  const DownloadProgress progress;
  void* data = nullptr;
  UINTN size = 0;
  RETURN_IF_ERROR(gNetDownloadProtocol.Download_File(&gNetDownloadProtocol, ServerName().c_str(),
                                                     RequestPathOf(image).c_str(), kUnzip, kCopyToUsb, &data, &size));
  file = {static_cast<const UINT8*>(data), size};
  return EFI_SUCCESS;
}
