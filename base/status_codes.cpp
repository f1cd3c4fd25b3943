#include "base/status_codes.h"

#include "base/protocols.h"
#include "base/text.h"

namespace {

void Report(UINT32 type, UINT32 value, const void* data) {
  const auto* service = LocateProtocol<EFI_STATUS_CODE_PROTOCOL>();
  if (service != nullptr) Ignore(service->ReportStatusCode(type, value, 0, nullptr, data));
}

}  // namespace

void SendStatusCode(UINT32 type, UINT32 value) { Report(type, value, nullptr); }

void ReportDebugText(std::u16string_view text) {
  constexpr UINT16 kHeaderSize = offsetof(EFI_STATUS_CODE_STRING_DATA, StringType);
  const std::string ascii = Narrow(text);
  const EFI_STATUS_CODE_STRING_DATA data{.HeaderSize = kHeaderSize,
                                         .Size = sizeof(EFI_STATUS_CODE_STRING_DATA) - kHeaderSize,
                                         .Type = EFI_STATUS_CODE_DATA_TYPE_STRING_GUID,
                                         .Ascii = ascii.c_str()};
  Report(EFI_DEBUG_CODE, 0, &data);
}
