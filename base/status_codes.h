#pragma once

#include "base/format.h"
#include "platform/uefi/status_code.h"

// Nothing happens on a platform without the status-code service.
void SendStatusCode(UINT32 type, UINT32 value);

void ReportDebugText(std::u16string_view text);

// Goes to the firmware's debug channel, so it must hold no secret.
template <typename... Arguments>
void ReportDebugMessage(std::u16string_view format, const Arguments&... arguments) {
  ReportDebugText(FormatWideString(format, arguments...));
}
