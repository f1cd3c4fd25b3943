#include "platform/uefi/dhcp4.h"
#include "update/net/net_protocols.h"
#include "update/net/network_instance.h"

namespace {

using Dhcp = EFI_DHCP4_PROTOCOL;

constexpr UINT64 kLeaseWait = Milliseconds(10'500);

enum DhcpOption : UINT8 { kSubnetMask = 1, kRouter = 3, kDomainNameServer = 6, kParameterRequestList = 55 };
constexpr UINT8 kParameterRequest[] = {kParameterRequestList, 3, kSubnetMask, kRouter, kDomainNameServer};

EFI_STATUS RunExchange(const NetworkInstance<Dhcp>& dhcp, EFI_DHCP4_CONFIG_DATA config, Completion<>& exchange) {
  const UINT8* const options[] = {kParameterRequest};
  config.OptionCount = std::size(options);
  config.OptionList = options;
  RETURN_IF_ERROR(Reported(dhcp.Call(&Dhcp::Configure, &config), u"Cable_Init DHCP configurature fail -%r!"));
  RETURN_IF_ERROR(Reported(exchange.Create(), u"Cable_Init create event fail -%r!"));
  RETURN_IF_ERROR(Reported(dhcp.Call(&Dhcp::Start, exchange.Event), u"Cable_Init start fail -%r!"));
  const EFI_STATUS status = WaitUntil(kLeaseWait, [&] { return exchange.Done(); });
  // The controller would go on asking without us, and refuse the next attempt as started already.
  if (EFI_ERROR(status)) Ignore(dhcp.Call(&Dhcp::Stop));
  return Reported(status, u"Cable_Init timeout fail -%r!");
}

EFI_STATUS EFIAPI DeviceHandle(NetCableProtocol*, UINTN* count, EFI_HANDLE** handles) {
  return Reported(LocateControllers<Dhcp>(count, handles), u"Locate Handle Buffer = %r");
}

EFI_STATUS EFIAPI Cable_Init(NetCableProtocol* self, EFI_HANDLE controller, NET_ROUTE_TABLE* table) {
  if (self == nullptr || controller == nullptr || table == nullptr) {
    return Reported(EFI_INVALID_PARAMETER, u"Cable_Init invalid parameters!");
  }
  Completion exchange;
  NetworkInstance<Dhcp> dhcp;
  EFI_DHCP4_MODE_DATA mode{};
  RETURN_IF_ERROR(Reported(dhcp.Open(self->ImageHandle, controller), u"Cable_Init open protocol fail -%r!"));
  RETURN_IF_ERROR(dhcp.Call(&Dhcp::GetModeData, &mode));
  if (mode.State == Dhcp4Bound) {
    ReportDebugMessage(u"Cable_Init DHCP already complete!");
  } else {
    RETURN_IF_ERROR(RunExchange(dhcp, mode.ConfigData, exchange));
    RETURN_IF_ERROR(dhcp.Call(&Dhcp::GetModeData, &mode));
  }
  if (mode.State != Dhcp4Bound) return Reported(EFI_NO_MAPPING, u"Cable_Init ended without a lease!");

  *table = {mode.ClientAddress, mode.SubnetMask, {{.GatewayAddress = mode.RouterAddress}}};
  ReportDebugMessage(u"Cable_Init start success: %s %s %s", FormatDottedQuad(mode.ClientAddress),
                     FormatDottedQuad(mode.SubnetMask), FormatDottedQuad(mode.RouterAddress));
  return EFI_SUCCESS;
}

// The lease stays with the controller, for the next connection.
EFI_STATUS EFIAPI Stop(NetCableProtocol*) { return EFI_SUCCESS; }

}  // namespace

NetCableProtocol gNetCableProtocol{nullptr, DeviceHandle, Cable_Init, Stop};
