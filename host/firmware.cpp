/*
 * Assembles the simulated firmware: it publishes the system tables, fills in services and
 * consoles, and records status codes, debug text and the watchdog setting for later inspection.
 */
#include "host/firmware.h"

#include <zlib.h>

#include "base/protocols.h"
#include "host/image_library.h"

namespace host {

// Must run before anything uses the global pointers, as the Firmware constructor does through
// gBootServices.
Tables::Tables() {
  ResetImageLibrary();
  gSystemTable = &System;
  gBootServices = &Boot;
  gRuntimeServices = &Runtime;
}

Firmware::Firmware(std::function<void()> afterTimePassed, std::function<void(EFI_RESET_TYPE)> reset)
    : Time(Services.Boot, std::move(afterTimePassed)), mReset(std::move(reset)) {
  Services.Boot.SetWatchdogTimer = Service<&Firmware::SetWatchdogTimer>::Call;
  Services.Boot.CalculateCrc32 = Service<&Firmware::CalculateCrc32>::Call;
  Services.Runtime.ResetSystem = Service<&Firmware::ResetSystem>::Call;
  Services.System.FirmwareVendor = u"Host";
  Services.System.ConIn = &Keys.Simple();
  Services.System.ConOut = &Console;
  Ignore(InstallProtocol(mStatusCodes));
  Ignore(gBootServices->InstallConfigurationTable(&Handoff.kGuid, &Handoff));
}

EFI_STATUS Firmware::ReportStatusCode(UINT32 type, UINT32 value, UINT32, const EFI_GUID*, const void* data) {
  // The whole type is compared, so a debug code with severity bits set is stored as a number
  // instead.
  if (type == EFI_DEBUG_CODE) {
    DebugOutput += static_cast<const EFI_STATUS_CODE_STRING_DATA*>(data)->Ascii;
  } else {
    StatusCodes.push_back(value);
  }
  return EFI_SUCCESS;
}

EFI_STATUS Firmware::SetWatchdogTimer(UINTN seconds, UINT64, UINTN, const CHAR16*) {
  // Only recorded; no timer is started.
  Watchdog = seconds;
  return EFI_SUCCESS;
}

EFI_STATUS Firmware::CalculateCrc32(const void* data, UINTN size, UINT32* crc) {
  if (data == nullptr || size == 0) return EFI_INVALID_PARAMETER;
  *crc = crc32(0, static_cast<const UINT8*>(data), size);
  return EFI_SUCCESS;
}

}  // namespace host
