// Travels in the board's capsules, and writes the image that it came in to the chip.
#include "base/protocols.h"
#include "board/flash/board_capsule.h"
#include "platform/runtime/start.h"
#include "platform/uefi/firmware_flash.h"

namespace {

using Capsule = board::BOARD_CAPSULE;
using Chip = board::FLASH_CHIP_PROTOCOL;

constexpr UINT32 kFailed = 1;

UINT32 gOptions;
UINT32 gBlocksLeft;
FIRMWARE_FLASH_INFO gInfo{.Options = &gOptions, .Remaining = &gBlocksLeft};

// The resident protocol has vouched for the capsule, or this driver would not be running.
UINT32 EFIAPI Check(const void* image, FirmwareFlashProtocol::Progress, UINTN) {
  const auto& capsule = *static_cast<const Capsule*>(image);
  gInfo.Model = capsule.Model;
  gInfo.MajorVersion = capsule.MajorVersion;
  gInfo.MinorVersion = capsule.MinorVersion;
  gInfo.Date = capsule.Date;
  gBlocksLeft = Chip::kBlockCount;
  return LocateProtocol<Chip>() ? 0 : kFailed;
}

bool WriteAndVerify(const Chip& chip, UINTN block, Bytes image) {
  const UINTN offset = block * Chip::kBlockSize;
  const Bytes wanted = image.subspan(offset, Chip::kBlockSize);
  return !EFI_ERROR(chip.WriteBlock(block, wanted.data())) &&
         SameBytes({chip.Contents + offset, wanted.size()}, wanted);
}

UINT32 EFIAPI Update(const void* image, FirmwareFlashProtocol::Progress progress, UINTN) {
  const Chip& chip = *LocateProtocol<Chip>();
  for (UINTN block = 0; block < Chip::kBlockCount; ++block) {
    if (!WriteAndVerify(chip, block, static_cast<const Capsule*>(image)->Image)) {
      gInfo.Error = "The flash chip could not be written.";
      return kFailed;
    }
    --gBlocksLeft;
    progress();
  }
  return 0;
}

FirmwareFlashProtocol gFlash{.Info = &gInfo, .Update = Update, .Check = Check};

}  // namespace

extern "C" EFI_STATUS EFIAPI FlashDriverEntry(EFI_HANDLE, EFI_SYSTEM_TABLE* system) {
  RuntimeAttach(system);
  return InstallProtocol(gFlash);
}
