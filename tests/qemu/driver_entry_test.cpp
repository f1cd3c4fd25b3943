#include <gtest/gtest.h>

#include "tests/support/qemu.h"

namespace {

// The launcher reaches the boot flow only through the protocol of a driver that found its setup data.
TEST(DriverEntry, StartsFromTheBoardsVolumeAndAgainAfterAReset) {
  Qemu board;
  board.PowerOn();
  ASSERT_TRUE(board.AwaitTrace("driver entry"));
  ASSERT_TRUE(board.AwaitTrace("post wait"));
  board.Reset();
  EXPECT_TRUE(board.AwaitTrace("boot flow"));
  EXPECT_TRUE(board.AwaitTrace("post wait"));
}

}  // namespace
