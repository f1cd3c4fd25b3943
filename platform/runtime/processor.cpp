#include "platform/runtime/processor.h"

#include "platform/uefi/services.h"

namespace {

template <typename T>
volatile T& At(UINT64 address) {
  return *reinterpret_cast<volatile T*>(address);
}

UINT64 EFIAPI Read(AddressSpace space, UINT64 address, UINTN width) {
  UINT32 low = 0;
  UINT32 high = 0;
  switch (space) {
    case AddressSpace::Port: asm volatile("inb %w1, %b0" : "+a"(low) : "d"(address)); break;
    case AddressSpace::Msr: asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(address)); break;
    case AddressSpace::Memory:
      if (width == 1) return At<UINT8>(address);
      if (width == 2) return At<UINT16>(address);
      return width == 4 ? At<UINT32>(address) : At<UINT64>(address);
  }
  return UINT64{high} << 32 | low;
}

void EFIAPI Write(AddressSpace space, UINT64 address, UINTN width, UINT64 value) {
  switch (space) {
    case AddressSpace::Port: asm volatile("outb %b0, %w1" : : "a"(value), "d"(address)); break;
    case AddressSpace::Msr: asm volatile("wrmsr" : : "a"(value), "d"(value >> 32), "c"(address)); break;
    case AddressSpace::Memory:
      if (width == 1) At<UINT8>(address) = value;
      if (width == 2) At<UINT16>(address) = value;
      if (width == 4) At<UINT32>(address) = value;
      if (width == 8) At<UINT64>(address) = value;
      break;
  }
}

void EFIAPI Identify(UINT32 leaf, CPUID_RESULT* out) {
  asm volatile("cpuid" : "=a"(out->Eax), "=b"(out->Ebx), "=c"(out->Ecx), "=d"(out->Edx) : "a"(leaf), "c"(0));
}

UINT64 EFIAPI TimeStamp() { return __builtin_ia32_rdtsc(); }

void EFIAPI Pause() { __builtin_ia32_pause(); }

constexpr PROCESSOR_ACCESS_PROTOCOL kRealProcessor{Read, Write, Identify, TimeStamp, Pause};

}  // namespace

const PROCESSOR_ACCESS_PROTOCOL* gProcessor = &kRealProcessor;

void ProcessorBind() {
  void* installed = nullptr;
  if (EFI_ERROR(gBootServices->LocateProtocol(&PROCESSOR_ACCESS_PROTOCOL::kGuid, nullptr, &installed))) return;
  gProcessor = static_cast<const PROCESSOR_ACCESS_PROTOCOL*>(installed);
}
