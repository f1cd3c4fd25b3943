// The one connection to the update server. It outlives the pages that made it.
#pragma once

#include "update/net/net_protocols.h"

struct FixedAddresses {
  EFI_IPv4_ADDRESS Station;
  EFI_IPv4_ADDRESS SubnetMask;
  EFI_IPv4_ADDRESS Gateway;
  EFI_IPv4_ADDRESS DnsServer;
};

// Each brings up the link, finds the server and connects to it. A board with two controllers has both tried.
EFI_STATUS NetConnectDhcp();
EFI_STATUS NetConnectPppoe(const PPPOE_CONFIG& login);
EFI_STATUS NetConnectFixed(const FixedAddresses& addresses);

bool NetIsConnected();
// Ends the link, or what a failed attempt has left of one.
void NetDisconnect();

// These need the connection.
EFI_STATUS NetFetchNewestImage(IDX_DATA& image);
// Shows its progress. The file is good until the next download.
EFI_STATUS NetDownloadImage(const IDX_DATA& image, Bytes& file);
