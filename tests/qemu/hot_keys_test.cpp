#include <gtest/gtest.h>

#include "tests/support/qemu.h"

namespace {

// Setup saves and resets, the booted system resets, and the harness resets the board at POST: after each, the first
// key at POST acts.
TEST(HotKeys, ActAtPostAfterEveryKindOfReset) {
  constexpr int kRounds = 2;
  Qemu board;
  board.SetTimeout(Qemu::kWaitForKey);
  board.PowerOn();
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(board.OpenAtPost(Key::Delete));
    board.Press(Key::F10);
    board.Send(Key::Enter);

    ASSERT_TRUE(board.OpenAtPost(Key::F8));
    board.Send(Key::Enter);
    ASSERT_TRUE(board.AwaitConsole("VELK Demo OS has booted"));
    board.Send(u'r');

    ASSERT_TRUE(board.AwaitTrace("post wait"));
    board.Reset();
  }
  EXPECT_TRUE(board.OpenAtPost(Key::F2));
}

}  // namespace
