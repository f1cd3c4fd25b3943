#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/uefi/network.h"

// The default route has subnet and mask 0.0.0.0.
struct NET_ROUTE {
  EFI_IPv4_ADDRESS SubnetAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  EFI_IPv4_ADDRESS GatewayAddress;
};

// The addressing of a connection over DHCP or fixed addresses.
struct NET_ROUTE_TABLE {
  EFI_IPv4_ADDRESS StationAddress{};
  EFI_IPv4_ADDRESS SubnetMask{};
  std::vector<NET_ROUTE> Routes;
};

// Four decimal numbers with dots between them. White space may precede them, and ends the text.
std::optional<EFI_IPv4_ADDRESS> ParseDottedQuad(std::u16string_view text);
std::u16string FormatDottedQuad(const EFI_IPv4_ADDRESS& address);
