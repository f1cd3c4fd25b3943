#include "board/trace.h"

#include "base/event.h"
#include "base/protocols.h"
#include "base/text.h"
#include "engine/boot/boot_flow.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/status_code.h"

namespace board {
namespace {

EFI_STATUS_CODE_PROTOCOL* gFirmwareService;

EFI_STATUS EFIAPI Report(UINT32 type, UINT32 value, UINT32 instance, const EFI_GUID* caller, const void* data) {
  const auto* text = static_cast<const EFI_STATUS_CODE_STRING_DATA*>(data);
  if (type != EFI_DEBUG_CODE) {
    Trace(u"status %08X", value);
  } else if (text != nullptr && text->Type == EFI_STATUS_CODE_DATA_TYPE_STRING_GUID) {
    Trace(u"debug %a", text->Ascii);
  }
  return gFirmwareService->ReportStatusCode(type, value, instance, caller, data);
}

EFI_STATUS_CODE_PROTOCOL gTracingService{Report};

decltype(EFI_HII_CONFIG_ROUTING_PROTOCOL::ExtractConfig) gFirmwareExtractConfig;
Event gPostWaitStart;
Event gPostWaitEnd;
decltype(EFI_HII_CONFIG_ROUTING_PROTOCOL::RouteConfig) gFirmwareRouteConfig;

std::u16string VarStoreName(std::u16string_view request) {
  constexpr std::u16string_view kKey = u"&NAME=";
  std::u16string name;
  size_t digits = 0;
  for (size_t at = request.find(kKey) + kKey.size(); at < request.size() && HexDigitValue(request[at]) >= 0; ++at) {
    if (digits++ % 4 == 0) name += u'\0';
    name.back() = name.back() << 4 | HexDigitValue(request[at]);
  }
  return name;
}

// The addressing of a configuration string, with every value left out: values may be secrets, such as a CHAP key.
std::u16string Addressing(std::u16string_view config) {
  constexpr std::u16string_view kAddressKeys[] = {u"GUID", u"NAME", u"PATH", u"OFFSET", u"WIDTH"};
  std::u16string shown;
  for (size_t start = 0; start < config.size();) {
    const size_t end = std::min(config.find(u'&', start + 1), config.size());
    const std::u16string_view pair = config.substr(start, end - start);
    const std::u16string_view key = pair.substr(pair.starts_with(u'&'), pair.find(u'=') - pair.starts_with(u'&'));
    const bool isAddress = std::ranges::find(kAddressKeys, key) != std::end(kAddressKeys);
    shown += isAddress || pair.find(u'=') == pair.npos ? pair : pair.substr(0, pair.find(u'=') + 1);
    start = end;
  }
  return shown;
}

// An answer repeats the header for each set of defaults.
std::u16string_view FirstStore(std::u16string_view config) { return config.substr(0, config.find(u"&GUID=")); }

// How far the firmware read before it gave up, which tells the part of a string that it did not take.
size_t Read(const CHAR16* config, const CHAR16* const* progress) {
  return config && progress && *progress >= config ? *progress - config : 0;
}

EFI_STATUS EFIAPI ExtractConfig(EFI_HII_CONFIG_ROUTING_PROTOCOL* routing, const CHAR16* request,
                                const CHAR16** progress, CHAR16** results) {
  const EFI_STATUS status = gFirmwareExtractConfig(routing, request, progress, results);
  Trace(u"configuration of %s: %r", VarStoreName(TextOrEmpty(request)), status);
  Trace(u"extract %s: %r after %d", Addressing(TextOrEmpty(request)), status, Read(request, progress));
  if (!EFI_ERROR(status) && results) Trace(u"extracted %s", FirstStore(Addressing(TextOrEmpty(*results))));
  return status;
}

EFI_STATUS EFIAPI RouteConfig(EFI_HII_CONFIG_ROUTING_PROTOCOL* routing, const CHAR16* config, const CHAR16** progress) {
  const EFI_STATUS status = gFirmwareRouteConfig(routing, config, progress);
  Trace(u"route %s: %r after %d", Addressing(TextOrEmpty(config)), status, Read(config, progress));
  return status;
}

}  // namespace

EFI_STATUS TraceStatusCodes() {
  const auto handles = LocateHandles<EFI_STATUS_CODE_PROTOCOL>();
  if (handles.empty()) return EFI_SUCCESS;
  gFirmwareService = HandleProtocol<EFI_STATUS_CODE_PROTOCOL>(handles[0]);
  return gBootServices->ReinstallProtocolInterface(handles[0], &gTracingService.kGuid, gFirmwareService,
                                                   &gTracingService);
}

void TraceConfigurationStrings() {
  if (auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>()) {
    gFirmwareExtractConfig = std::exchange(routing->ExtractConfig, ExtractConfig);
    gFirmwareRouteConfig = std::exchange(routing->RouteConfig, RouteConfig);
  }
}

EFI_STATUS TracePostWait() {
  RETURN_IF_ERROR(gPostWaitStart.WatchProtocol(gPostWaitStartSignalGuid, [] { Trace(u"post wait"); }));
  return gPostWaitEnd.WatchProtocol(gPostWaitEndSignalGuid, [] { Trace(u"hot-key wait over"); });
}

}  // namespace board
