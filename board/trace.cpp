#include "board/trace.h"

#include "base/protocols.h"
#include "base/text.h"
#include "platform/runtime/processor.h"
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

}  // namespace

void TraceLine(std::u16string_view line) {
  for (const char c : Narrow(line) + '\n') PortWrite8(kTracePort, c);
}

EFI_STATUS TraceStatusCodes() {
  const auto handles = LocateHandles<EFI_STATUS_CODE_PROTOCOL>();
  if (handles.empty()) return EFI_SUCCESS;
  gFirmwareService = HandleProtocol<EFI_STATUS_CODE_PROTOCOL>(handles[0]);
  return gBootServices->ReinstallProtocolInterface(handles[0], &gTracingService.kGuid, gFirmwareService, &gTracingService);
}

}  // namespace board
