#include "base/pool.h"

#include "platform/uefi/services.h"

void* AllocateZeroedPool(UINTN size) {
  void* buffer = nullptr;
  if (EFI_ERROR(gBootServices->AllocatePool(EfiBootServicesData, size, &buffer))) return nullptr;
  return __builtin_memset(buffer, 0, size);
}

void FreePool(const void* buffer) {
  if (buffer != nullptr) Ignore(gBootServices->FreePool(const_cast<void*>(buffer)));
}
