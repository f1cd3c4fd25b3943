#include "platform/runtime/start.h"

#include "platform/runtime/processor.h"

EFI_SYSTEM_TABLE* gSystemTable;
EFI_BOOT_SERVICES* gBootServices;
EFI_RUNTIME_SERVICES* gRuntimeServices;

void RuntimeAttach(EFI_SYSTEM_TABLE* system) {
  gSystemTable = system;
  gBootServices = system->BootServices;
  gRuntimeServices = system->RuntimeServices;
  ProcessorBind();
}
