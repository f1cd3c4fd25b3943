/*
 * Publishes a flash protocol that can judge an image but does not write one. Check answers 0 for a
 * capsule whose GUID, size, model and digest all match and kRefused otherwise, while Update
 * refuses every call and gInfo holds the text that tells the reason.
 */
#include "board/flash/resident_flash.h"

#include "base/protocols.h"
#include "base/text.h"
#include "board/flash/board_capsule.h"
#include "board/flash/sha256.h"
#include "board/trace.h"
#include "platform/uefi/firmware_flash.h"
#include "settings.h"

namespace board {
namespace {

constexpr UINT32 kRefused = 1;

bool IsForThisBoard(const BOARD_CAPSULE& capsule) {
  // Nothing beyond the header may be read before the header has given the size.
  const EFI_CAPSULE_HEADER header = capsule.Header.Capsule;
  // The stated size must equal the whole structure, because the lines below read as far as its
  // last byte.
  if (header.CapsuleGuid != FIRMWARE_CAPSULE_HEADER::kGuid || header.CapsuleImageSize != sizeof(capsule)) return false;
  // The digest cannot cover itself, so the hash stops where it begins, after 80 + 262144 = 262224
  // bytes.
  const Bytes covered = BytesOf(capsule).first(offsetof(BOARD_CAPSULE, Digest));
  // The model is compared first, so an image for another board is refused without being hashed.
  return AsciiTextIn(BytesOf(capsule.Model)) == kFirmwareModel && SameBytes(Sha256(covered), capsule.Digest);
}

UINT32 EFIAPI Check(const void* image, FirmwareFlashProtocol::Progress, UINTN) {
  const bool accepted = IsForThisBoard(*static_cast<const BOARD_CAPSULE*>(image));
  Trace(u"image %s", accepted ? u"accepted" : u"refused");
  return accepted ? 0 : kRefused;
}

UINT32 EFIAPI Update(const void*, FirmwareFlashProtocol::Progress, UINTN) { return kRefused; }

UINT32 gOptions;
constexpr UINT32 kNothingRemains = 0;
FIRMWARE_FLASH_INFO gInfo{.MajorVersion = kFirmwareMajorVersion.data(),
                          .MinorVersion = kFirmwareMinorVersion.data(),
                          .Date = kFirmwareDate.data(),
                          .Options = &gOptions,
                          .Remaining = &kNothingRemains,
                          .Model = kFirmwareModel.data(),
                          .Error = "Only an image's own driver can write it."};
FirmwareFlashProtocol gFlash{.Info = &gInfo, .Update = Update, .Check = Check};

}  // namespace

EFI_STATUS InstallResidentFlash() { return InstallProtocol(gFlash); }

}  // namespace board
