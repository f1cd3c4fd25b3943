#pragma once

#include "platform/uefi/types.h"

enum class AddressSpace : UINT32 { Port, Msr, Memory };

struct CPUID_RESULT {
  UINT32 Eax, Ebx, Ecx, Edx;
};

// All that the driver asks of the processor. A real board does not install this protocol and gets the real
// instructions; the demonstration board and the host install their own.
struct PROCESSOR_ACCESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("3F0B6C52-7E1D-4A86-9C35-D28A41E7B609");

  UINT64(EFIAPI* Read)(AddressSpace, UINT64 address, UINTN width);
  void(EFIAPI* Write)(AddressSpace, UINT64 address, UINTN width, UINT64 value);
  void(EFIAPI* Cpuid)(UINT32 leaf, CPUID_RESULT*);
  UINT64(EFIAPI* ReadTsc)();
  void(EFIAPI* Pause)();
};

// NOLINTNEXTLINE(bugprone-dynamic-static-initializers): only declared here; the check takes it for a definition.
extern const PROCESSOR_ACCESS_PROTOCOL* gProcessor;

void ProcessorBind();

inline UINT8 PortRead8(UINT16 port) { return gProcessor->Read(AddressSpace::Port, port, 1); }
inline void PortWrite8(UINT16 port, UINT8 value) { gProcessor->Write(AddressSpace::Port, port, 1, value); }

inline UINT64 MsrRead(UINT32 index) { return gProcessor->Read(AddressSpace::Msr, index, 8); }
inline void MsrWrite(UINT32 index, UINT64 value) { gProcessor->Write(AddressSpace::Msr, index, 8, value); }

// Device registers and low memory.
template <typename T>
T MmioRead(UINT64 address) {
  return static_cast<T>(gProcessor->Read(AddressSpace::Memory, address, sizeof(T)));
}

template <typename T>
void MmioWrite(UINT64 address, T value) {
  gProcessor->Write(AddressSpace::Memory, address, sizeof(T), value);
}

inline CPUID_RESULT Cpuid(UINT32 leaf) {
  CPUID_RESULT result{};
  gProcessor->Cpuid(leaf, &result);
  return result;
}

inline UINT64 ReadTsc() { return gProcessor->ReadTsc(); }

// Belongs in every loop that waits for a notification to set a flag: it is where the host's time passes.
inline void CpuPause() { gProcessor->Pause(); }

[[noreturn]] inline void CpuDeadLoop() {
  for (;;) CpuPause();
}
