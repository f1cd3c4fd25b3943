#include "engine/core/engine.h"
EFI_STATUS EFIAPI SetupEngineEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) { return EFI_SUCCESS; }
