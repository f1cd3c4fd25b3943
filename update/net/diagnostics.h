#pragma once

#include "base/status_codes.h"

// Passes the status on, after reporting the message if it is a failure. A %r in the message names the status.
inline EFI_STATUS Reported(EFI_STATUS status, std::u16string_view message) {
  if (EFI_ERROR(status)) ReportDebugMessage(message, status);
  return status;
}

// For a check to return: reports why it refuses what a peer sent, and is false.
template <typename... Arguments>
bool Refuse(std::u16string_view reason, const Arguments&... arguments) {
  ReportDebugMessage(reason, arguments...);
  return false;
}
