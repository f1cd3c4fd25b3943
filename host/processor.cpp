#include "host/processor.h"

#include "base/protocols.h"
#include "board/trace.h"
#include "host/events.h"

namespace host {
namespace {

constexpr UINT16 kResetPort = 0xCF9;
constexpr UINT8 kResetProcessor = 0x04;

// A model-specific register has eight bytes behind one address.
UINT64 FirstByte(AddressSpace space, UINT64 address) { return space == AddressSpace::Msr ? address * 8 : address; }

}  // namespace

Processor::Processor()
    : mProtocol{Service<&Processor::Read>::Call, Service<&Processor::Write>::Call, Service<&Processor::Cpuid>::Call,
                Service<&Processor::ReadTsc>::Call, Service<&Processor::Pause>::Call} {
  Ignore(InstallProtocol(mProtocol));
  ProcessorBind();
}

UINT64 Processor::Read(AddressSpace space, UINT64 address, UINTN width) {
  UINT64 value = 0;
  while (width-- != 0) value = value << 8 | mBytes[{space, FirstByte(space, address) + width}];
  return value;
}

void Processor::Write(AddressSpace space, UINT64 address, UINTN width, UINT64 value) {
  if (space == AddressSpace::Port && address == board::kTracePort) mTrace += static_cast<char>(value);
  if (space == AddressSpace::Port && address == kResetPort && (value & kResetProcessor) != 0) {
    gRuntimeServices->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  }
  for (UINTN i = 0; i < width; ++i) mBytes[{space, FirstByte(space, address) + i}] = value >> (8 * i);
}

void Processor::Cpuid(UINT32, CPUID_RESULT* result) { *result = {}; }

UINT64 Processor::ReadTsc() { return Events::Get().ReadClock().count(); }

void Processor::Pause() { Events::Get().Poll(); }

}  // namespace host
