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

PageBuffer PageBuffer::Allocate(UINTN size) {
  constexpr UINTN kPageSize = 4096;
  if (size > UINTN(-1) - kPageSize) return {};
  const UINTN pages = (size + kPageSize - 1) / kPageSize;
  EFI_PHYSICAL_ADDRESS address = 0;
  if (EFI_ERROR(gBootServices->AllocatePages(AllocateAnyPages, EfiBootServicesData, pages, &address))) return {};
  return {reinterpret_cast<UINT8*>(address), size, pages};
}

void PageBuffer::Pages::operator()(UINT8* block) const {
  Ignore(gBootServices->FreePages(reinterpret_cast<EFI_PHYSICAL_ADDRESS>(block), Count));
}
