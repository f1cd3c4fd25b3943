#include "settings.h"
#include "update/net/dns_message.h"
#include "update/net/net_protocols.h"
#include "update/net/pseudo_random.h"
#include "update/net/udp_session.h"

EFI_IPv4_ADDRESS gDnsStationIp;
EFI_IPv4_ADDRESS gDnsServerIp;
EFI_IPv4_ADDRESS gRemoteIp;

struct DNS_CONTEXT {
  NetStation Station;
  EFI_IPv4_ADDRESS Server{};
  UDP4_PACK Session;
};

namespace {

constexpr UINT16 kDnsPort = 53;

std::unique_ptr<DNS_CONTEXT> gContext;

EFI_STATUS Resolve(UDP4_PACK& session, std::string_view hostName) {
  const std::vector<UINT8> query = DNS_BuildQuery(GetPseudoRandom32(), hostName);
  if (query.empty()) return EFI_INVALID_PARAMETER;
  PoolBuffer response;
  RETURN_IF_ERROR(Reported(session.Transmit(query), u"DNSTransmit Fail"));
  RETURN_IF_ERROR(Reported(session.Receive(response), u"DNS Receive Fail: %r"));
  const auto address = DNS_AnswerCheck(query, response);
  if (!address) return EFI_PROTOCOL_ERROR;
  gRemoteIp = *address;
  ReportDebugMessage(u"RemoteIP = %s", FormatDottedQuad(gRemoteIp));
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DNSDeviceHandle(NetDnsProtocol*, UINTN* count, EFI_HANDLE** handles) {
  return Reported(LocateControllers<EFI_UDP4_PROTOCOL>(count, handles), u"DNS : Locate Handle Buffer = %r");
}

EFI_STATUS EFIAPI DNSInit(NetDnsProtocol* self, DNS_CONTEXT** context, const EFI_IPv4_ADDRESS* subnetMask) {
  gContext = std::make_unique<DNS_CONTEXT>();
  gContext->Station = {self->ImageHandle, gDnsStationIp, *subnetMask};
  gContext->Server = gDnsServerIp;
  *context = gContext.get();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DNSConnect(NetDnsProtocol*, EFI_HANDLE controller, const NET_ROUTE_TABLE* routes,
                             DNS_CONTEXT* context) {
  RETURN_IF_ERROR(context->Station.Attach(controller, routes));
  return context->Session.Open(context->Station, context->Server, kDnsPort);
}

EFI_STATUS EFIAPI GetIPbyName(NetDnsProtocol*, DNS_CONTEXT* context, const CHAR8* hostName) {
  return Resolve(context->Session, hostName);
}

EFI_STATUS EFIAPI DNS_GetIdxIPbyName(NetDnsProtocol*, DNS_CONTEXT* context) {
  return Resolve(context->Session, kUpdateServerName);
}

}  // namespace

NetDnsProtocol gNetDnsProtocol{nullptr, nullptr, DNSDeviceHandle, DNSInit, DNSConnect, GetIPbyName, DNS_GetIdxIPbyName};
