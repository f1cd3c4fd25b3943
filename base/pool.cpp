#include "base/pool.h"

#include "platform/uefi/services.h"

void* AllocateUnfilledPool(UINTN size) {
  void* buffer = nullptr;
  return EFI_ERROR(gBootServices->AllocatePool(EfiBootServicesData, size, &buffer)) ? nullptr : buffer;
}

void* AllocateZeroedPool(UINTN size) {
  void* buffer = AllocateUnfilledPool(size);
  return buffer != nullptr ? __builtin_memset(buffer, 0, size) : nullptr;
}

void FreePool(const void* buffer) {
  if (buffer != nullptr) Ignore(gBootServices->FreePool(const_cast<void*>(buffer)));
}

void* AllocateBlock(UINTN size, BlockDeleter& deleter) {
  constexpr UINTN kPageSize = 4096;
  constexpr UINTN kPagesFrom = 64 * 1024;
  deleter.Pages = 0;
  if (size < kPagesFrom) return AllocateUnfilledPool(size);
  if (size > UINTN(-1) - kPageSize) return nullptr;
  const UINTN pages = (size + kPageSize - 1) / kPageSize;
  EFI_PHYSICAL_ADDRESS address = 0;
  if (EFI_ERROR(gBootServices->AllocatePages(AllocateAnyPages, EfiBootServicesData, pages, &address))) return nullptr;
  deleter.Pages = pages;
  return reinterpret_cast<void*>(address);
}

void* AllocateZeroedBlock(UINTN size, BlockDeleter& deleter) {
  void* block = AllocateBlock(size, deleter);
  return block != nullptr ? __builtin_memset(block, 0, size) : nullptr;
}

void BlockDeleter::operator()(const void* block) const {
  if (Pages == 0) return FreePool(block);
  Ignore(gBootServices->FreePages(reinterpret_cast<EFI_PHYSICAL_ADDRESS>(block), Pages));
}
