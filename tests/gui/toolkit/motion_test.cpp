/*
 * Checks what moves with time: timers counted in ticks, animations, and items that are dragged,
 * resized or flung. Time passes through Wait, or through the simulated clock directly, so the
 * expected values follow from the milliseconds spent before each check. Several tests destroy a
 * timer, an animation or a pressed view while it is in use.
 */
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/timer_service.h"
#include "platform/uefi/services.h"
#include "tests/gui/toolkit/probe.h"
#include "tests/support/toolkit_screen.h"

namespace {

using testing::ElementsAre;

using Timer = ToolkitTest;
using Animation = ToolkitTest;

TEST_F(Timer, FiresEverySoManyTicksAndCatchesUpAfterAStall) {
  int fired = 0;
  CObjectTimer timer([&] { ++fired; });
  CObjectTimer never([] { ADD_FAILURE(); });
  TimerServiceAddObjectTimer(timer, 3);
  // Adding a timer again must not make it fire twice per period.
  TimerServiceAddObjectTimer(timer, 3);
  TimerServiceAddObjectTimer(never, 0);
  Wait(270);
  EXPECT_EQ(fired, 0);
  Wait(40);
  EXPECT_EQ(fired, 1);
  // A tick is 100 ms. The stall brings the clock to 270 + 40 + 900 = 1210 ms, which is 12 ticks,
  // so one pass must make up the three missing calls.
  ASSERT_EQ(gBootServices->Stall(900'000), EFI_SUCCESS);
  RunPass();
  EXPECT_EQ(fired, 4);
}

TEST_F(Timer, KeepsItsPaceWhenItsFunctionRunsAModalLoop) {
  int fired = 0;
  CObjectTimer timer([&] {
    // Only the first call waits, or each call made during the wait would start another.
    if (++fired == 1) Wait(500);
  });
  TimerServiceAddObjectTimer(timer, 1);
  Wait(1050);
  EXPECT_EQ(fired, 10);
}

TEST_F(Timer, MovesToAnotherViewAndMayEndItself) {
  Probe::Log log;
  Probe& a = Create<Probe>(Root(), "a", log, gfx::IntRect{});
  Probe& b = Create<Probe>(Root(), "b", log, gfx::IntRect{});
  auto timer = std::make_unique<CWidgetTimer>();
  TimerServiceAddWidgetTimer(*timer, *a.GetView(), 10, 7);
  Wait(1500);
  timer->Target = b.GetView();
  // The timer is destroyed inside its own call. Otherwise b would hear from it again at 3000 ms,
  // before the wait ends at 3500.
  b.Then = [&](const std::string&) { timer.reset(); };
  Wait(2000);
  EXPECT_THAT(log, ElementsAre("a:timer 7", "b:timer 7"));
  // The probes write to the log as they are destroyed, so they have to go while this local still
  // exists.
  ScreenRootClose();
}

TEST_F(Animation, FollowsTheClockAndLeavesOutAPause) {
  double progress = -1;
  int finished = 0;
  CAnimation animation(400, EaseLinear, [&](double eased) { progress = eased; });
  animation.OnFinish = [&] { ++finished; };
  animation.Start();
  Wait(110);
  EXPECT_NEAR(progress, 0.25, 0.06);
  animation.Stop();
  Wait(1000);
  animation.Resume();
  Wait(200);
  // Only running time counts: (110 + 200) / 400 = 0.775, whereas the pause would have carried it
  // to the end.
  EXPECT_NEAR(progress, 0.75, 0.06);
  Wait(500);
  EXPECT_EQ(progress, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(GetAnimationScheduler().IsRunning());

  animation.Reversed = true;
  animation.Start();
  Wait(110);
  EXPECT_NEAR(progress, 0.75, 0.06);
}

TEST_F(Animation, RunsToAndFroOrInALoopUntilItEnds) {
  for (const bool toAndFro : {true, false}) {
    std::vector<double> ends;
    auto animation = std::make_unique<CAnimation>(50, EaseLinear);
    (toAndFro ? animation->AutoReverse : animation->Loop) = true;
    // Called at the end of each run, not just the last. The animation destroys itself on the
    // third, though the wait has time for about ten.
    animation->OnFinish = [&] {
      ends.push_back(animation->GetProgress());
      if (ends.size() == 3) animation.reset();
    };
    animation->Start();
    Wait(500);
    EXPECT_THAT(ends, ElementsAre(1, toAndFro ? 0 : 1, 1));
  }
}

class Dragging : public ToolkitTest {
 protected:
  Dragging() { mItem.ApplyAttributes({ATTR_X(100), ATTR_Y(0), ATTR_WIDTH(200), ATTR_HEIGHT(800)}); }

  // Upward at 700 pixels a second, with the button still held at the end.
  void Swipe(int moves) {
    MovePointer(150, 500);
    host::Events& time = machine.Firmware().Time;
    const host::Duration start = time.Now();
    PressButton();
    for (int move = 1; move <= moves; ++move) {
      // Waits for a moment counted from the start, so that time spent in MovePointer does not add
      // up and slow the swipe.
      time.Pass(start + move * 100ms - time.Now());
      MovePointer(150, 500 - 70 * move);
    }
  }

  CItemBase& mItem = Create<CItemBase>(Root());
  CView& mView = *mItem.GetView();
};

TEST_F(Dragging, MovesAndResizesWithinTheRangesUntilTheRelease) {
  mItem.MoveEnabled = true;
  mItem.GetDragHelper().RangeY = {.Minimum = -1, .Maximum = 0};
  Drag(150, 500, 180, 400);
  MovePointer(900, 700);
  // The drag asks for y = -100 and stops at the minimum of -1; the later move, with the button up,
  // changes nothing.
  EXPECT_EQ(mView.GetScreenRect(), gfx::IntRect::FromSize(130, -1, 200, 800));

  mItem.MoveEnabled = false;
  mItem.ResizeEnabled = true;
  mItem.GetResizeHelper().RangeX.Maximum = 220;
  Drag(150, 500, 250, 400);
  // The width would be 200 + 100 = 300 but is held at 220; the height has no limit set and becomes
  // 800 - 100.
  EXPECT_EQ(mView.GetScreenRect(), gfx::IntRect::FromSize(130, -1, 220, 700));
}

TEST_F(Dragging, AThumbMovesTheContentTheOtherWay) {
  mItem.MoveEnabled = true;
  mItem.GetDragHelper().ThumbDrag = true;
  Drag(150, 100, 150, 157);
  EXPECT_EQ(mView.GetY(), -100);
}

TEST_F(Dragging, EndsWithTheReleaseEvenIfThePressedChildIsGone) {
  mItem.FlingEnabled = true;
  CView& child = AddView(&mView, {0, 0, 200, 800});
  child.SetPointerEnabled(true);
  Swipe(1);
  child.RemoveFromParent();
  ReleaseButton();
  MovePointer(150, 100);
  EXPECT_EQ(mView.GetY(), -70);
}

TEST_F(Dragging, AFlingCoastsToRestUnlessItIsShortOrCaught) {
  mItem.FlingEnabled = true;
  const auto coasted = [this](
                           int moves, std::function<void()> afterRelease = [] {}) {
    mView.SetY(0);
    Swipe(moves);
    ReleaseButton();
    afterRelease();
    Wait(600);
    // What is left is the way travelled after the release, beyond the 70 pixels of each move.
    return -mView.GetY() - 70 * moves;
  };
  EXPECT_EQ(coasted(4), 0);
  EXPECT_NEAR(coasted(5), 175, 1);
  const auto catchIt = [this] {
    Wait(50);
    Click(150, 100);
  };
  // The click stops it 50 ms into a coast of 250, at 1 - 0.8 * 0.8 = 0.36 of the way, about 63
  // pixels.
  EXPECT_NEAR(coasted(5, catchIt), 175 * EaseOutQuad(0.2), 15);

  mItem.GetFlingScroller().PageHeight = 100;
  // The fling would end at 350 + 175 = 525 and settles on a whole page, 500, which is 150 past the
  // release.
  EXPECT_EQ(coasted(5), 150);
  mItem.GetFlingScroller().Drag.RangeY.Minimum = -400;
  EXPECT_EQ(coasted(5), 50);
}

}  // namespace
