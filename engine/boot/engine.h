#pragma once

#include "engine/core/upper_layers.h"
#include "platform/uefi/services.h"

// Carries the engine's three protocols.
extern EFI_HANDLE gPostUiHandle;

// After a failure nothing of the driver is left in the firmware.
extern "C" EFI_STATUS EFIAPI SetupEngineEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system);

// Frees what setup built, and returns the status that its caller is about to return.
EFI_STATUS SetupEngineShutdown(EFI_STATUS status);
