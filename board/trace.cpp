#include "board/trace.h"

#include "base/event.h"
#include "base/protocols.h"
#include "base/text.h"
#include "engine/core/boot/boot_flow.h"
#include "platform/runtime/processor.h"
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

EFI_STATUS EFIAPI ExtractConfig(EFI_HII_CONFIG_ROUTING_PROTOCOL* routing, const CHAR16* request,
                                const CHAR16** progress, CHAR16** results) {
  const EFI_STATUS status = gFirmwareExtractConfig(routing, request, progress, results);
  Trace(u"configuration of %s: %r", VarStoreName(TextOrEmpty(request)), status);
  return status;
}

}  // namespace

void TraceLine(std::u16string_view line) {
  for (const char c : Narrow(line) + '\n') PortWrite8(kTracePort, c);
}

EFI_STATUS TraceStatusCodes() {
  const auto handles = LocateHandles<EFI_STATUS_CODE_PROTOCOL>();
  if (handles.empty()) return EFI_SUCCESS;
  gFirmwareService = HandleProtocol<EFI_STATUS_CODE_PROTOCOL>(handles[0]);
  return gBootServices->ReinstallProtocolInterface(handles[0], &gTracingService.kGuid, gFirmwareService,
                                                   &gTracingService);
}

void TraceConfigurationReads() {
  if (auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>()) {
    gFirmwareExtractConfig = std::exchange(routing->ExtractConfig, ExtractConfig);
  }
}

EFI_STATUS TracePostWait() {
  return gPostWaitStart.WatchProtocol(gPostWaitStartSignalGuid, [] { Trace(u"post wait"); });
}

}  // namespace board
