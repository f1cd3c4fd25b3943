#include "platform/uefi/services.h"
extern "C" EFI_STATUS EFIAPI LauncherEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) { return EFI_SUCCESS; }
