#pragma once

#include "board/flash/flash_chip.h"
#include "platform/uefi/capsule.h"

namespace board {

// What tools/make-capsule writes.
struct [[gnu::packed]] BOARD_CAPSULE {
  FIRMWARE_CAPSULE_HEADER Header;
  CHAR8 Model[32];
  CHAR8 MajorVersion[3];
  CHAR8 MinorVersion[3];
  CHAR8 Date[12];
  UINT8 Image[FLASH_CHIP_PROTOCOL::kSize];
  UINT8 Digest[32];  // the SHA-256 of all the above
};
static_assert(offsetof(BOARD_CAPSULE, Image) == 80);

}  // namespace board
