#include "base/protocols.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/render_manager.h"
#include "tests/gui/toolkit/probe.h"
#include "tests/support/toolkit_screen.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Three widgets side by side on a page.
class Input : public ToolkitTest {
 protected:
  ~Input() override { mPage.GetView()->RemoveFromParent(); }

  Probe::Log TakeLog() { return std::exchange(mLog, {}); }
  Probe& AddProbe(const char* name, int x) {
    return Create<Probe>(mPage.GetInnerView(), name, mLog, gfx::IntRect{x, 0, x + 100, 100});
  }

  Probe::Log mLog;
  Probe& mPage = Create<Probe>(Root(), "page", mLog, gfx::IntRect{0, 0, 400, 300});
  Probe& mA = AddProbe("a", 0);
  Probe& mB = AddProbe("b", 100);
  Probe& mC = AddProbe("c", 200);
};

TEST_F(Input, AKeyGoesToTheFocusThenUpUntilItIsTaken) {
  GetRenderManager().DefaultActionView = mPage.GetView();
  Press(Key::Enter);
  EXPECT_THAT(TakeLog(), ElementsAre("page:action 9"));

  DesktopSetFocus(mA.GetView());
  Press(Key::Down);
  mA.TakesActions = true;
  Type(u"7");
  EXPECT_THAT(TakeLog(), ElementsAre("a:in", "a:action 4", "page:action 4", "a:action 15"));
  EXPECT_EQ(GetKeyChar(), u'7');

  mA.GetView()->SetKeysToNextFocus(true);
  Press(Key::Enter);
  EXPECT_THAT(TakeLog(), ElementsAre("b:action 9", "page:action 9"));
}

TEST_F(Input, KeysTypedAheadOfAPassAreDropped) {
  mA.TakesActions = true;
  DesktopSetFocus(mA.GetView());
  machine.Queue(Key::Up);
  machine.Queue(Key::Down);
  Wait(100);
  EXPECT_THAT(TakeLog(), ElementsAre("a:in", "a:action 3"));
}

TEST_F(Input, WithoutTheKeyCodeProtocolEachPassReadsTheNextKey) {
  EFI_HANDLE console = gSystemTable->ConsoleInHandle;
  ASSERT_EQ(UninstallProtocol(console, *HandleProtocol<KeyCodeInputProtocol>(console)), EFI_SUCCESS);
  DesktopInit();
  GetRenderManager().DefaultActionView = mPage.GetView();
  machine.Queue(Key::Up);
  machine.Queue(Key::Down);
  Wait(100);
  EXPECT_THAT(TakeLog(), ElementsAre("page:action 3", "page:action 4"));
}

TEST_F(Input, OnlyTheMainLoopServesTheMouseDriverAndItEndsWithTheLeaveFlag) {
  struct : CPointerDevice {
    EFI_STATUS Poll(POINTER_DEVICE_STATE&) override { return EFI_NOT_READY; }
    void OnMainLoopPass() override { GetDesktopManager().Leave = ++Passes == 2; }
    int Passes = 0;
  } mouse;
  GetDesktopManager().PointerDevice = &mouse;
  GetDesktopManager().Leave = true;
  DesktopSetFocus(mA.GetView());
  mA.TakesActions = true;
  mA.Then = [this](const std::string& event) {
    GetDesktopManager().ModalExit = true;
    if (event != "action 9") return;
    machine.Queue(Key::Esc);
    DesktopRunModalLoop();
  };
  machine.Queue(Key::Enter);
  DesktopRunMainLoop();
  EXPECT_THAT(TakeLog(), ElementsAre("a:in", "a:action 9", "a:action 13"));
  EXPECT_EQ(mouse.Passes, 2);
}

TEST_F(Input, TheWheelIsAnArrowKeyWithoutTheLastKeysShiftState) {
  mA.TakesActions = true;
  DesktopSetFocus(mA.GetView());
  Press(Key::Tab.With(EFI_LEFT_SHIFT_PRESSED));
  TurnWheel(1);
  TurnWheel(-1);
  EXPECT_THAT(TakeLog(), ElementsAre("a:in", "a:action 8", "a:action 3", "a:action 4"));
  EXPECT_EQ(GetDesktopManager().LastKey.ShiftState, 0U);
}

TEST_F(Input, AClickMovesTheFocusBeforeItArrives) {
  Click(150, 50);
  EXPECT_THAT(TakeLog(), ElementsAre("b:down", "page:down", "b:up", "page:up", "b:click"));

  DesktopSetFocus(mA.GetView());
  Click(150, 50);
  EXPECT_THAT(TakeLog(),
              ElementsAre("a:in", "b:down", "page:down", "a:outside", "b:up", "page:up", "a:out", "b:in", "b:click"));
  EXPECT_TRUE(mB.IsHovered());
  MovePointer(250, 50);
  EXPECT_FALSE(mB.IsHovered());
}

TEST_F(Input, OnlyAnUnbrokenPressAndANearbyReleaseMakeAClick) {
  const auto clicks = [this](std::function<void()> finish) {
    MovePointer(5, 5);
    PressButton();
    finish();
    return std::ranges::count(TakeLog(), "a:click") == 1;
  };
  EXPECT_TRUE(clicks([this] { Report({.X = 25, .Y = 25}); }));
  EXPECT_FALSE(clicks([this] { Report({.X = 26, .Y = 5}); }));
  EXPECT_FALSE(clicks([this] {
    MovePointer(6, 5);
    ReleaseButton();
  }));
  EXPECT_FALSE(clicks([this] {
    DesktopCancelPointerPress();
    ReleaseButton();
  }));
}

TEST_F(Input, AnotherButtonEndsThePress) {
  MovePointer(5, 5);
  PressButton();
  MovePointer(6, 6);
  Report({.X = 6, .Y = 6, .Third = true});
  EXPECT_THAT(TakeLog(), ElementsAre("a:down", "page:down", "a:up", "page:up", "a:third"));
}

TEST_F(Input, ThePointerPassesThroughViewsThatAreHiddenClippedOrDeaf) {
  AddView(mPage.GetInnerView(), {0, 0, 400, 300});
  mB.SetState(ITEM_STATE_HIDDEN);
  mC.GetView()->SetWidth(500);
  EXPECT_EQ(Root()->HitTest(50, 50, true), mA.GetView());
  EXPECT_EQ(Root()->HitTest(150, 50, true), mPage.GetView());
  EXPECT_EQ(Root()->HitTest(399, 50, true), mC.GetView());
  EXPECT_EQ(Root()->HitTest(400, 50, true), Root());
}

TEST_F(Input, TheFocusSkipsDisabledEntries) {
  CFocusList& list = GetFocusList();
  list.Remove(*mPage.GetView());
  mA.SetState(ITEM_STATE_INACTIVE);
  mA.RegisterFocus();
  EXPECT_EQ(list.MoveFocus(FOCUS_MOVE_FIRST), mA.GetView());
  EXPECT_EQ(list.MoveFocus(FOCUS_MOVE_NEXT), nullptr);

  list.EnsureFocus();
  list.SetFocus(mA.GetView());
  list.EnsureFocus();
  EXPECT_EQ(list.MoveFocus(FOCUS_MOVE_PREVIOUS), nullptr);
  EXPECT_EQ(list.MoveFocus(FOCUS_MOVE_NEXT), mC.GetView());
  list.SetFocus(mB.GetView());
  EXPECT_THAT(TakeLog(), ElementsAre("b:in", "b:out", "b:in"));

  GetDesktopManager().Leave = true;
  list.Clear();
  EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(Input, EntriesAreReorderedRemovedAndInsertedInPlace) {
  CFocusList& list = GetFocusList();
  CView *page = mPage.GetView(), *a = mA.GetView(), *b = mB.GetView(), *c = mC.GetView();
  const auto order = [&list] {
    std::vector<CView*> views;
    for (CView* view = list.MoveFocus(FOCUS_MOVE_FIRST); view; view = list.MoveFocus(FOCUS_MOVE_NEXT)) {
      list.SetFocus(view);
      views.push_back(view);
    }
    return views;
  };
  list.Reorder(std::array{c, a, b});
  EXPECT_THAT(order(), ElementsAre(page, c, a, b));
  list.RemoveRange(*c, std::array{a, b});
  EXPECT_EQ(list.GetFocused(), nullptr);
  list.InsertAfter(*page, std::array{b, a});
  EXPECT_THAT(order(), ElementsAre(page, b, a, c));
}

TEST_F(Input, TheFocusSurvivesAFocusOutThatFreesItsSuccessor) {
  DesktopSetFocus(mA.GetView());
  mA.Then = [this](const std::string&) { mB.GetView()->RemoveFromParent(); };
  DesktopSetFocus(mB.GetView());
  EXPECT_THAT(TakeLog(), ElementsAre("a:in", "a:out", "b:destroyed"));
  EXPECT_EQ(GetFocusList().GetFocused(), nullptr);
}

}  // namespace
