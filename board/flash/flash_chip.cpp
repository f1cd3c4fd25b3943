/*
 * Simulates the flash chip in pool memory. InstallFlashChip publishes a pointer to the buffer, and
 * WriteBlock copies one whole block into that same buffer, so a reader of Contents sees a write at
 * once.
 */
#include "board/flash/flash_chip.h"

#include "base/protocols.h"
#include "board/flash/sha256.h"
#include "board/trace.h"

namespace board {
namespace {

using Chip = FLASH_CHIP_PROTOCOL;

constexpr UINTN kBlockMicroseconds = 40'000;

PoolBuffer gContents;

void TraceContents() {
  std::u16string digits;
  for (const UINT8 byte : Sha256(gContents)) digits += FormatWideString(u"%02X", byte);
  Trace(u"flash chip holds %s", digits);
}

EFI_STATUS EFIAPI WriteBlock(UINTN block, const UINT8* data) {
  if (block >= Chip::kBlockCount) return EFI_INVALID_PARAMETER;
  CopyBytes(gContents.Span().subspan(block * Chip::kBlockSize), {data, Chip::kBlockSize});
  Trace(u"flash block %d written", block);
  // Only a write to block 63, the last, traces the digest, so a writer that goes upwards gets it
  // once.
  if (block == Chip::kBlockCount - 1) TraceContents();
  return gBootServices->Stall(kBlockMicroseconds);
}

Chip gChip{.WriteBlock = WriteBlock};

}  // namespace

EFI_STATUS InstallFlashChip() {
  gContents = PoolBuffer::Allocate(Chip::kSize);
  if (!gContents) return EFI_OUT_OF_RESOURCES;
  gChip.Contents = gContents.data();
  return InstallProtocol(gChip);
}

}  // namespace board
