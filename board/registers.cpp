#include "board/registers.h"

#include <vector>

#include "base/protocols.h"

namespace board {
namespace {

constexpr UINT64 kLowMemoryEnd = 1 << 20;

const PROCESSOR_ACCESS_PROTOCOL* gMachine;
PROCESSOR_ACCESS_PROTOCOL gBoard;
std::vector<Registers> gRegisters;
std::vector<std::pair<UINT32, CPUID_RESULT>> gLeaves;

const Registers* FindRegisters(AddressSpace space, UINT64 address) {
  for (const Registers& registers : gRegisters) {
    if (registers.Space == space && address - registers.First < registers.Count) return &registers;
  }
  return nullptr;
}

bool BelongsToMachine(AddressSpace space, UINT64 address) {
  return space == AddressSpace::Port || (space == AddressSpace::Memory && address < kLowMemoryEnd);
}

UINT64 EFIAPI Read(AddressSpace space, UINT64 address, UINTN width) {
  const Registers* mapped = FindRegisters(space, address);
  if (mapped != nullptr) return mapped->Read ? mapped->Read(address - mapped->First, width) : 0;
  return BelongsToMachine(space, address) ? gMachine->Read(space, address, width) : 0;
}

void EFIAPI Write(AddressSpace space, UINT64 address, UINTN width, UINT64 value) {
  const Registers* mapped = FindRegisters(space, address);
  if (mapped != nullptr && mapped->Write) mapped->Write(address - mapped->First, width, value);
  if (mapped == nullptr && BelongsToMachine(space, address)) gMachine->Write(space, address, width, value);
}

void EFIAPI Identify(UINT32 leaf, CPUID_RESULT* result) {
  gMachine->Cpuid(leaf, result);
  for (const auto& [mappedLeaf, mappedResult] : gLeaves) {
    if (mappedLeaf == leaf) *result = mappedResult;
  }
}

}  // namespace

EFI_STATUS InstallRegisters() {
  gMachine = gProcessor;
  gBoard = {Read, Write, Identify, gMachine->ReadTsc, gMachine->Pause};
  for (EFI_HANDLE handle : LocateHandles<PROCESSOR_ACCESS_PROTOCOL>())
    RETURN_IF_ERROR(UninstallProtocol(handle, *gMachine));
  gProcessor = &gBoard;
  return InstallProtocol(gBoard);
}

void MapRegisters(Registers registers) { gRegisters.insert(gRegisters.begin(), std::move(registers)); }

void MapCpuid(UINT32 leaf, CPUID_RESULT result) { gLeaves.emplace_back(leaf, result); }

}  // namespace board
