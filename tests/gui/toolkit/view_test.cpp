/*
 * Checks the view tree: who frees what, where views end up, and when layouts, listeners and the
 * focus react. Tests hang views under Root() and change them, then read positions straight back or
 * call RunPass for the listeners, which wait for the end of a pass. Settle and the input helpers
 * drive drawing, pointer and keys. Probe items write their events and their destruction to a log,
 * which shows order and lifetime.
 */
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/timer_service.h"
#include "tests/gui/toolkit/probe.h"
#include "tests/support/toolkit_screen.h"

namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

using View = ToolkitTest;

// Stacks the visible children from the top down and records how it was called. Setting a child's
// position could start another layout of the same view from within this one, and DeepestNesting
// above 1 would reveal that.
class StackLayout : public CLayout {
 public:
  void Layout(CView& view) override {
    ++Passes;
    DeepestNesting = std::max(DeepestNesting, ++mNesting);
    INT32 y = 0;
    for (CView& child : view.Children()) {
      if (!child.GetVisible()) continue;
      child.SetY(y);
      y += child.GetHeight();
    }
    --mNesting;
  }

  int DeepestNesting = 0;
  int Passes = 0;

 private:
  int mNesting = 0;
};

TEST_F(View, RemovingTheTopViewFreesEveryObjectAndSurfaceOnce) {
  Settle();
  // The total is shared by all surfaces, so it is taken once the screen has settled and compared
  // again at the end.
  const size_t surfacesBefore = COffscreenSurface::TotalBytes();
  Probe::Log log;
  CView& top = AddView(Root(), {0, 0, 400, 300});
  Probe& outer = Create<Probe>(&top, "outer", log, gfx::IntRect{0, 0, 300, 200});
  Probe& inner = Create<Probe>(outer.GetInnerView(), "inner", log, gfx::IntRect{0, 0, 200, 100});
  CTextObject& text = Create<CTextObject>(inner.GetInnerView());
  text.GetView()->SetAutoSize(true);
  text.GetView()->SetForegroundColor(gfx::kWhite);
  text.SetText(u"Hello");
  Settle();
  ASSERT_TRUE(Shows(u"Hello"));
  // Without a surface to free, the last comparison would prove nothing.
  ASSERT_GT(COffscreenSurface::TotalBytes(), surfacesBefore);

  top.RemoveFromParent();
  // The order of destruction is left open, but a second entry for either probe would fail.
  EXPECT_THAT(log, UnorderedElementsAre("outer:destroyed", "inner:destroyed"));
  EXPECT_EQ(COffscreenSurface::TotalBytes(), surfacesBefore);
}

TEST_F(View, IsForgottenEverywhereOnceDestroyed) {
  Probe::Log log;
  CView& container = AddView(Root(), {0, 0, 400, 300});
  CView* view = Create<Probe>(&container, "a", log, gfx::IntRect{0, 0, 100, 100}).GetView();
  // From here to the change of x the view is registered with a timer, as focus target, as focused
  // view, under a pressed pointer, and with a listener whose call is still pending. None of these
  // may reach it after its removal.
  CWidgetTimer timer;
  TimerServiceAddWidgetTimer(timer, *view, 5);
  CEventListener listener([](CView&) { ADD_FAILURE(); });
  container.SetFocusTarget(view);
  DesktopSetFocus(view);
  MovePointer(50, 50);
  PressButton();
  view->AddListener(listener, VIEW_NOTIFY_X);
  view->SetX(1);

  view->RemoveFromParent();
  // Drops what was logged up to and including the removal, so that any entry from here on is a
  // late call.
  log.clear();
  MovePointer(200, 200);
  ReleaseButton();
  Press(Key::Enter);
  Wait(1000);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(gFocusedView, nullptr);
  EXPECT_EQ(container.GetFocusTarget(), nullptr);
  EXPECT_EQ(GetFocusList().MoveFocus(FOCUS_MOVE_FIRST), nullptr);
}

TEST_F(View, OutlivesAHandlerThatFreesItsPage) {
  for (const std::string fatal : {"down", "up", "in", "click", "action 9"}) {
    Probe::Log log;
    Probe& page = Create<Probe>(Root(), "page", log, gfx::IntRect{0, 0, 400, 300});
    Probe& button = Create<Probe>(page.GetInnerView(), "button", log, gfx::IntRect{0, 0, 100, 100});
    DesktopSetFocus(page.GetView());
    button.Then = [&](const std::string& event) {
      if (event != fatal) return;
      page.GetView()->RemoveFromParent();
      // The handler has just removed the page that holds its own button, yet the fatal event must
      // still be the last entry: the button is destroyed only after the handler is done.
      EXPECT_EQ(log.back(), "button:" + fatal);
    };
    Click(50, 50);
    Press(Key::Enter);
    EXPECT_EQ(log.back(), "button:destroyed") << fatal;
  }
}

TEST_F(View, AlignsInItsParentAndFollowsTheParentsSize) {
  CView& parent = AddView(Root(), {10, 10, 111, 110});
  CView& child = AddView(&parent, {0, 0, 50, 20});
  child.SetHAlign(VIEW_ALIGN_CENTER);
  child.SetMarginY(10);
  child.SetVAlign(VIEW_ALIGN_END);
  // The parent is 101 by 100 at (10, 10). Centering gives (101 - 50) / 2 = 25, so 35 on the
  // screen; the end less the margin gives 100 - 20 - 10 = 70, so 80.
  EXPECT_EQ(child.GetScreenRect(), (gfx::IntRect{35, 80, 85, 100}));
  parent.SetSize(200, 50);
  EXPECT_EQ(child.GetScreenRect(), (gfx::IntRect{85, 30, 135, 50}));

  parent.SetClipChildren(true);
  CView& wide = AddView(&parent, {30, 45, 40, 55});
  wide.SetKeepInsideContainer(true);
  wide.SetWidth(190);
  // At x 30 a width of 190 would pass the parent's 200, so the view moves back to 10, or 20 on the
  // screen. Its bottom at 55 passes 50, so y becomes 40, or 50 on the screen.
  EXPECT_EQ(wide.GetScreenRect(), (gfx::IntRect{20, 50, 210, 60}));
}

TEST_F(View, TakesTheExtentOfItsVisibleChildren) {
  CView& parent = AddView(Root(), {});
  parent.SetAutoWidth(true);
  parent.SetAutoWidthPadding(10);
  CView& hidden = Create<CView>(&parent);
  hidden.SetVisible(false);
  hidden.SetWidth(500);
  AddView(&parent, {40, 0, 60, 10});
  // The visible child's right edge at 60 and the padding of 10; the hidden child's 500 does not
  // count.
  EXPECT_EQ(parent.GetWidth(), 70);
  EXPECT_EQ(parent.GetHeight(), 0);

  CItemBase& item = Create<CItemBase>(Root());
  item.ApplyAttributes({ATTR_MARGIN_Y(5), ATTR_AUTO_HEIGHT(true)});
  item.GetInnerView()->SetHeight(40);
  // The margin applies above and below: 40 + 2 * 5.
  EXPECT_EQ(item.GetView()->GetHeight(), 50);
}

TEST_F(View, MovesWithTheOriginThatItsParentNames) {
  CView& parent = AddView(Root(), {100, 100, 400, 400});
  CView& origin = AddView(&parent, {0, 0, 10, 10});
  parent.SetChildOrigin(&origin);
  CView& follower = AddView(&parent, {5, 5, 15, 15});
  origin.SetY(-30);
  parent.SetX(200);
  // The follower adds its own 5 to the origin's place: 200 + 0 + 5 = 205 across and 100 - 30 + 5 =
  // 75 down.
  EXPECT_EQ(follower.GetScreenRect(), (gfx::IntRect{205, 75, 215, 85}));
}

TEST_F(View, LaysOutALongListWithoutNestingAndRestoresItsOrder) {
  CView& list = AddView(Root(), {0, 0, 100, 100});
  StackLayout& layout = list.SetLayout<StackLayout>();
  for (int i = 0; i < 250; ++i) Create<CItemBase>(&list).GetView()->SetHeight(10);
  CView* first = list.GetFirstChild();
  CView* second = first->GetNextSibling();
  CView* last = list.GetLastChild();
  first->SetVisible(false);
  // With the first row hidden, 248 rows of 10 stand above the last.
  EXPECT_EQ(last->GetY(), 2480);
  EXPECT_EQ(layout.DeepestNesting, 1);

  // Raising changes the view's place among its siblings. LinkFocusChain must put it back in the
  // order of creation, with the removed row left out.
  second->BringToFront();
  first->RemoveFromParent();
  layout.LinkFocusChain(list);
  EXPECT_EQ(list.GetFirstChild(), second);
  EXPECT_EQ(list.GetLastChild(), last);
  EXPECT_EQ(second->GetY(), 0);
}

// As the rows of a form do when they take the height of their contents.
TEST_F(View, StacksRowsThatGrowInOnePassOnceTheyHaveGrown) {
  CView& list = AddView(Root(), {0, 0, 100, 100});
  StackLayout& layout = list.SetLayout<StackLayout>();
  std::vector<CView*> rows(100);
  for (CView*& row : rows) row = Create<CItemBase>(&list).GetView();
  // The rows have their final height only once the listeners run, so they grow one after another
  // within a pass.
  CEventListener grow([](CView& row) { row.SetHeight(10); });
  for (CView* row : rows) {
    row->AddListener(grow, VIEW_NOTIFY_X);
    row->SetX(1);
  }
  const int passes = layout.Passes;
  RunPass();
  EXPECT_EQ(rows[1]->GetY(), 10);
  EXPECT_EQ(rows.back()->GetY(), 990);
  // A layout for each row that grows would make about a hundred passes here.
  EXPECT_LE(layout.Passes - passes, 2);
}

TEST_F(View, ListenersRunOnceAtTheEndOfThePassNewestFirst) {
  CView& view = AddView(Root(), {0, 0, 10, 10});
  std::string heard;
  CEventListener x([&](CView&) { heard += 'x'; });
  CEventListener size([&](CView&) { heard += 's'; });
  CEventListener raised([&](CView&) { heard += 'r'; });
  view.AddListener(x, VIEW_NOTIFY_X);
  // Adding the same listener twice must not make it run twice, and neither must the two calls of
  // SetX below.
  view.AddListener(x, VIEW_NOTIFY_X);
  view.AddListener(size, VIEW_NOTIFY_WIDTH | VIEW_NOTIFY_HEIGHT);
  view.SetX(0);
  view.SetX(0);
  EXPECT_EQ(heard, "");
  RunPass();
  EXPECT_EQ(heard, "x");

  view.AddListener(raised, VIEW_NOTIFY_RAISED);
  view.BringToFront();
  RunPass();
  // Raising the view reaches the x listener too; the one for raising was added later and so runs
  // first.
  EXPECT_EQ(heard, "xrx");
}

TEST_F(View, AListenerThatNeverRestsDoesNotHangTheLoop) {
  CView& view = AddView(Root(), {0, 0, 10, 10});
  // Each call changes x again and so asks for its own next call. RunPass has to return all the
  // same.
  CEventListener restless([](CView& changed) { changed.SetX(5); });
  view.AddListener(restless, VIEW_NOTIFY_X);
  view.SetX(1);
  RunPass();
  EXPECT_EQ(view.GetX(), 5);
}

TEST_F(View, SearchesForTheFocusThroughTargetsBeforeChildren) {
  Probe::Log log;
  CView& group = AddView(Root(), {0, 0, 100, 100});
  std::vector<Probe*> rows;
  for (const char* name : {"a", "b", "c"}) rows.push_back(&Create<Probe>(&group, name, log, gfx::IntRect{}));
  rows[0]->SetState(ITEM_STATE_INACTIVE);
  // The inactive first row is skipped going forward; going backward the search starts from the
  // last row.
  EXPECT_EQ(CView::FindNextFocusable(&group), rows[1]->GetView());
  EXPECT_EQ(CView::FindPrevFocusable(&group), rows[2]->GetView());

  group.SetHighlightTracking(true);
  for (Probe* row : {rows[2], rows[1]}) {
    group.SetFocusTarget(row->GetView());
    group.UpdateHighlight();
  }
  // The focus target now wins over the order of children: without it this search gave the last
  // row. The highlight has moved along from that row to the target.
  EXPECT_EQ(CView::FindPrevFocusable(&group), rows[1]->GetView());
  EXPECT_TRUE(rows[1]->GetView()->GetHighlighted());
  EXPECT_FALSE(rows[2]->GetView()->GetHighlighted());
  group.SetVisible(false);
  EXPECT_EQ(CView::FindNextFocusable(&group), nullptr);
  // The probes write to the log as they are destroyed, so they have to go before the log does at
  // the end of the test.
  group.RemoveFromParent();
}

}  // namespace
