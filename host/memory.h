#pragma once

#include <initializer_list>

#include "base/bytes.h"
#include "host/service.h"
#include "platform/uefi/services.h"

namespace host {

// The pool: what AllocatePool and AllocatePages hand out, and what `new` hands to the images.
class Memory : public Single<Memory> {
 public:
  explicit Memory(EFI_BOOT_SERVICES& services);
  ~Memory();

  UINTN BytesInUse() const;
  UINTN BlocksInUse() const;
  UINTN PeakBytes() const;

  // Frees what `new` gave to the images of earlier power-ons. Nobody may still hold a text or list that they made.
  static void FreeAbandoned();

  // Strikes the allocations that are allowed to fail.
  Fault& Allocations() { return mFault; }

  // Counts from now on the blocks that are freed with any of these still in them: real firmware does not clear them.
  void WatchFor(std::initializer_list<Bytes> secrets);
  void WatchFor(Bytes secret) { WatchFor({secret}); }
  // Whether the watched bytes are in a live block, or were in a freed one.
  bool HoldsSecret() const;

 private:
  EFI_STATUS AllocatePool(EFI_MEMORY_TYPE, UINTN size, void** buffer);
  EFI_STATUS FreePool(void* buffer);
  EFI_STATUS AllocatePages(EFI_ALLOCATE_TYPE, EFI_MEMORY_TYPE, UINTN pages, EFI_PHYSICAL_ADDRESS* memory);
  EFI_STATUS FreePages(EFI_PHYSICAL_ADDRESS memory, UINTN pages);

  Fault mFault;
};

}  // namespace host
