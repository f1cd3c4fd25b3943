#include <gtest/gtest.h>

#include "board/setup/stored_settings.h"
#include "platform/gfx/geometry.h"
#include "tests/support/qemu.h"

namespace {

gfx::IntRect ChangedArea(const host::Picture& before, const host::Picture& after) {
  gfx::IntRect area;
  for (UINT32 y = 0; y < before.Height; ++y) {
    for (UINT32 x = 0; x < before.Width; ++x) {
      if (before.At(x, y) != after.At(x, y)) area = area.Joined(gfx::IntRect::FromSize(x, y, 1, 1));
    }
  }
  return area;
}

// The boot menu is the smallest view tree that the driver shows.
TEST(ViewTree, DrawsAndTakesKeysAndThePointer) {
  Qemu board;
  board.SetTimeout(Qemu::kWaitForKey);
  board.PowerOn();
  ASSERT_TRUE(board.OpenAtPost(Key::F8));
  board.MovePointer(20, 20);
  const host::Picture first = board.Screenshot();
  EXPECT_EQ(first.At(24, 30), 0xFFFFFFU) << "the pointer";
  board.MovePointer(900, 40);
  board.MovePointer(20, 20);
  EXPECT_TRUE(board.Screenshot() == first) << "the pointer leaves no trail";

  board.Press(Key::Down);
  const host::Picture second = board.Screenshot();
  const gfx::IntRect rows = ChangedArea(first, second);
  ASSERT_FALSE(rows.IsEmpty());
  EXPECT_LT(rows.Height(), 100);

  const int x = rows.Right - 40;
  const int y = rows.Top + 8;
  board.MovePointer(x, y);
  EXPECT_NE(board.Screenshot().At(x - 10, y), second.At(x - 10, y)) << "the row under the pointer lights up";
}

}  // namespace
