/*
 * A fixture that starts a machine with a USB stick in the update utility, and judges the outcome
 * by the contents of the flash chip. Tests call BootIntoUtility first, move on with EnterLeadsTo,
 * and then compare the chip with a capsule.
 */
#pragma once

#include <gtest/gtest.h>

#include "base/protocols.h"
#include "board/flash/board_capsule.h"
#include "engine/boot/boot_flow.h"
#include "resources/strings.h"
#include "tests/support/capsules.h"
#include "tests/support/folders.h"
#include "tests/support/machine.h"
#include "tests/support/shell.h"

struct UpdateTest : testing::Test {
  using Blob = tools::Blob;
  using Chip = board::FLASH_CHIP_PROTOCOL;

  // Ends on the page that asks for the method.
  void BootIntoUtility() {
    // The request has to be stored before the power comes on, because this boot is the one that
    // must find it.
    machine.Variables().Set(kUpdateRequestName, kUpdateRequestGuid, BytesOf(UINT8{1}), kStoredBoot);
    machine.PowerOn();
    ASSERT_TRUE(Await(kStrUpdateAskMethod));
  }

  bool Await(EFI_STRING_ID text, host::Duration limit = 10s) {
    return machine.WaitUntil([&] { return machine.Shows(text); }, limit);
  }

  // A key that sets off work which takes its time.
  bool EnterLeadsTo(EFI_STRING_ID text, host::Duration limit = 10s) {
    machine.Press(Key::Enter);
    return Await(text, limit);
  }

  static Bytes ChipContents() { return {LocateProtocol<Chip>()->Contents, Chip::kSize}; }
  static bool ChipIsUntouched() { return SameBytes(ChipContents(), Blob(Chip::kSize)); }
  // The chip receives only the capsule's Image, so what precedes it is skipped. The capsule must
  // reach at least to the end of that part.
  static bool ChipHolds(Bytes capsule) {
    return SameBytes(ChipContents(), capsule.subspan(offsetof(board::BOARD_CAPSULE, Image), Chip::kSize));
  }

  Blob Tampered() const {
    // Works on a copy and flips a single bit, so the length stays the same and only the contents
    // are wrong.
    Blob tampered = capsule;
    tampered[100'000] ^= 1;
    return tampered;
  }

  static Blob Foreign() { return MakeCapsule(ReadBinaryFile(BuildPath("host/FlashDriver.fv")), "OTHER"); }

  int DriverStarts() { return std::ranges::count(machine.Images().Started(), "FlashDriverEntry"); }

  Machine machine;
  // Must be declared after machine, because members are initialized in order of declaration and
  // this one uses it.
  host::Disk& stick = machine.AttachUsbStick();
  const Blob capsule = ReadBinaryFile(BuildPath("host/stick/VANTA-1003.CAP"));
};
