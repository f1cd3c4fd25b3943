#pragma once

#include "platform/uefi/services.h"

// Sets gSystemTable, gBootServices and gRuntimeServices, and binds the processor interface.
void RuntimeAttach(EFI_SYSTEM_TABLE* system);
