/*
 * Tests how containers place their children, scroll them and move the focus between them, from the
 * plain row layout up to lists, tabs and whole pages. Fixtures build a small tree of buttons with
 * short names, and FocusAfter() sends keys and returns the names that had the focus, so a path
 * reads like "b a c". Scrolling shows as a negative position of the content view inside its
 * container. Layout and movement take effect over time, which is why many checks come after
 * Settle() or Wait().
 */
#include "base/format.h"
#include "gui/toolkit/widgets/horizontal_list.h"
#include "gui/toolkit/widgets/item_row.h"
#include "gui/toolkit/widgets/label.h"
#include "gui/toolkit/widgets/page_container.h"
#include "gui/toolkit/widgets/vertical_list.h"
#include "tests/gui/toolkit/widgets/widget_bench.h"

namespace {

const AttributeList kScreen{ATTR_WIDTH(1024), ATTR_HEIGHT(768)};

// Works on the bare layout in a view 320 wide and 30 high, without a widget around it.
class FieldRow : public WidgetBench {
 protected:
  FieldRow() { mView.SetSize(320, 30); }

  CView& AddChild(INT32 width, INT32 height) {
    CView& child = Create<CView>(&mView);
    child.SetSize(width, height);
    return child;
  }
  static std::pair<INT32, INT32> At(const CView& view) { return {view.GetX(), view.GetY()}; }

  // The view is declared before the layout because members are initialised in this order and the
  // layout is created on the view.
  CView& mView = Create<CView>(Root());
  CFieldRowLayout& mLayout = mView.SetLayout<CFieldRowLayout>();
};

TEST_F(FieldRow, FlowsAroundFixedChildrenAndMeasuresUpToAHiddenOne) {
  mLayout.StartX = 10;
  mLayout.StartY = mLayout.ColumnSpacing = mLayout.RowSpacing = 5;
  CView &first = AddChild(100, 30), &second = AddChild(100, 30), &fixed = AddChild(110, 35), &third = AddChild(100, 30);
  // The quiet child is the one the layout leaves where it was put; the others flow around it.
  fixed.SetQuietGeometry(true);
  fixed.SetPosition(0, 5);
  mView.RunLayout();
  // The fixed child ends at 110, so the first one starts at 110 + 5 = 115 and the second at 115 +
  // 100 + 5 = 220. The third would begin at 325, beyond the width of 320, and wraps to x = 10 in
  // the next row.
  EXPECT_EQ(At(first), std::pair(115, 5));
  EXPECT_EQ(At(second), std::pair(220, 5));
  EXPECT_EQ(At(third), std::pair(10, 40));
  third.SetVisible(false);
  // Measuring stops at the hidden third child, which leaves the fixed child's 35 with 5 above and
  // 5 below.
  EXPECT_EQ(mLayout.GetContentHeight(), 35 + 2 * 5);
}

TEST_F(FieldRow, PacksFromTheRightAndEndsWithAnySpacing) {
  mLayout.Mode = FIELD_ROW_MODE_RIGHT;
  CView &prompt = AddChild(100, 30), &value = AddChild(40, 20);
  // The last child stands rightmost and ends at 310; the one before it ends at 255. Both have
  // their bottom at 30, which puts the lower one at y = 10.
  EXPECT_EQ(At(value), std::pair(270, 10));
  EXPECT_EQ(At(prompt), std::pair(155, 0));
  mLayout.Mode = FIELD_ROW_MODE_FLOW;
  // A negative spacing must not pull children over each other or keep the layout from finishing:
  // the second child starts at 100, not at 95.
  mLayout.ColumnSpacing = -5;
  mView.RunLayout();
  EXPECT_EQ(At(value), std::pair(100, 0));
}

using ItemRow = WidgetBench;

TEST_F(ItemRow, KeepsTheKeysOfItsMode) {
  // Each path is Right, Right, Tab from a. The first mode lets Right leave the row for c, the
  // second keeps all three keys between a and b, and the last keeps Right but lets Tab go on to c.
  const std::pair<UINT32, std::u16string> modes[] = {
      {kRowKeysLeave, u"c a c"}, {kRowKeysStay, u"b a b"}, {FIELD_ROW_MODE_RIGHT, u"b a c"}};
  for (const auto& [mode, path] : modes) {
    auto& page = Add<CSlidingPageContainer>(Root(), kScreen);
    auto& row = Add<CItemRowContainer>(page.GetView(), {ATTR_WIDTH(400), ATTR_HEIGHT(30), ATTR_ROW_LAYOUT_MODE(mode)});
    Focus(AddButton(row, u"a"));
    AddButton(row, u"b");
    AddButton(page, u"c");
    EXPECT_EQ(FocusAfter({Key::Right, Key::Right, Key::Tab}), path) << mode;
    // Removing the page keeps its buttons out of the focus path of the next mode.
    page.GetView()->RemoveFromParent();
  }
}

TEST_F(ItemRow, LightsUpAndReportsTheFocus) {
  auto& row = Add<CItemRowContainer>(Root(), {ATTR_WIDTH(400), ATTR_HEIGHT(30), ATTR_FOCUS_BACKGROUND_COLOR(0xFF000011),
                                              ATTR_HOVER_BACKGROUND_COLOR(0xFF000022)});
  Own(row);
  CItemBase& button = AddButton(row, u"a");
  MovePointer(50, 10);
  EXPECT_EQ(PictureAt(row, 300, 3), 0x22);
  Focus(button);
  // With the pointer away, what remains is the focus colour and not the hover colour.
  MovePointer(500, 500);
  EXPECT_EQ(PictureAt(row, 300, 26), 0x11);
  DesktopClearFocus();
  EXPECT_EQ(PictureAt(row, 300, 26), 0);
  EXPECT_THAT(Events(), ElementsAre(Heard(WIDGET_EVENT_FOCUS_CHANGE), Heard(WIDGET_EVENT_FOCUS_CHANGE, 3)));
}

TEST_F(ItemRow, FollowsATextThatGrowsAndShrinks) {
  auto& row = Add<CItemRowContainer>(Root(), {ATTR_WIDTH(400), ATTR_AUTO_HEIGHT(true), ATTR_LAYOUT_VALUE_2(5)});
  auto& label = Add<CLabelWidget>(row.GetContentChild(), {ATTR_WIDTH(200), ATTR_AUTO_HEIGHT(true)});
  // The order matters: the second text is shorter, so the row must also give height back.
  for (const auto* text : {u"One\nTwo\nThree", u"One"}) {
    SetText(label, text);
    Settle();
    // The row adds 5 above and below its label.
    EXPECT_EQ(row.GetView()->GetHeight(), label.GetView()->GetHeight() + 2 * 5);
  }
}

// A list 100 high at y = 200, filled with rows that hold one button each. A button is 1 shorter
// than its row and starts 1 below the row's top.
class VerticalList : public WidgetBench {
 protected:
  void Fill(std::initializer_list<INT32> heights) {
    for (const INT32 height : heights) {
      auto& row = Add<CItemRowContainer>(&mContent, {ATTR_WIDTH(300), ATTR_HEIGHT(height), ATTR_LAYOUT_VALUE_2(1)});
      // The name is taken before the row is added, so numbering starts at 0, and a second Fill()
      // continues it.
      mButtons.push_back(&AddButton(row, FormatWideString(u"%d", mRows.size()), {ATTR_HEIGHT(height - 1)}));
      mRows.push_back(&row);
    }
    Focus(*mButtons[0]);
    Settle();
  }

  std::vector<INT32> OffsetsAfter(std::initializer_list<Key> keys) {
    std::vector<INT32> offsets;
    for (const Key key : keys) {
      FocusAfter({key});
      // The sign is turned so that an offset counts how far the list has scrolled down.
      offsets.push_back(-mContent.GetY());
    }
    return offsets;
  }

  CVerticalListContainer& mList = Add<CVerticalListContainer>(Root(), {ATTR_Y(200), ATTR_WIDTH(300), ATTR_HEIGHT(100)});
  CView& mContent = *mList.GetContentChild();
  std::vector<CItemBase*> mRows;
  std::vector<CItemBase*> mButtons;
};

TEST_F(VerticalList, WalksTheUsableRowsAndKeepsThemInView) {
  Fill({50, 50, 50, 50, 50, 50});
  SetState(*mRows[1], ITEM_STATE_HIDDEN);
  SetState(*mButtons[2], ITEM_STATE_INACTIVE);
  SetState(*mButtons[5], ITEM_STATE_INACTIVE);
  // Down skips hidden row 1 and inactive button 2 to reach 3, whose row ends at 150 and needs an
  // offset of 50. The third Down finds nothing to focus but still scrolls to 150 to show the
  // inactive last row.
  EXPECT_THAT(OffsetsAfter({Key::Up, Key::Down, Key::Down, Key::Down, Key::Home}), ElementsAre(0, 50, 100, 150, 0));
  EXPECT_EQ(FocusAfter({Key::Down, Key::End, Key::Up, Key::Up}), u"3 4 3 0");
}

TEST_F(VerticalList, TurnsPagesToItsEndsAndNoFurther) {
  Fill({50, 50, 50, 50, 50});
  // The content is 250 high, so the offset ends at 250 - 100 = 150. The focus moves to the first
  // row in view, 3.
  EXPECT_THAT(OffsetsAfter({Key::PageDown, Key::PageDown, Key::PageDown}), ElementsAre(100, 150, 150));
  EXPECT_EQ(Focused(), u"3");
  EXPECT_THAT(OffsetsAfter({Key::PageUp, Key::PageUp, Key::PageUp}), ElementsAre(50, 0, 0));
}

TEST_F(VerticalList, SkipsNoPartOfARowAndPassesATallOne) {
  Fill({70, 250, 40});
  // The first page stops at 70, where the row that was cut off begins. The tall row is passed in
  // steps of 100, and 270 is limited to 360 - 100 = 260.
  EXPECT_THAT(OffsetsAfter({Key::PageDown, Key::PageDown, Key::PageDown, Key::PageDown}),
              ElementsAre(70, 170, 260, 260));
}

TEST_F(VerticalList, IsDraggedByItsRowsAndItsThumbWithinItsLimits) {
  // 101 of content in a view of 100 leaves one pixel to scroll, however far the drag goes.
  Fill({50, 51});
  Drag(200, 290, 200, 210);
  EXPECT_EQ(mContent.GetY(), -1);

  // The new rows join the old ones: 101 + 149 = 250, which makes the limit 150.
  Fill({49, 50, 50});
  Drag(200, 290, 200, 20);
  EXPECT_EQ(mContent.GetY(), -150);
  MovePointer(600, 600);
  // The thumb covers 100 / 250 of the track, 40 pixels, and begins at 150 * 100 / 250 = 60.
  EXPECT_EQ(PictureAt(mList, 291, 59), 0);
  EXPECT_EQ(PictureAt(mList, 291, 60), 0xFFFFFF);
  Drag(292, 290, 292, 250);
  EXPECT_GT(mContent.GetY(), -150);
}

TEST_F(VerticalList, ShowsTheLastOrTheFocusedRowOnRequestAndFollowsShrinkingContent) {
  Fill({50, 50, 50, 50});
  mList.OnAction(LIST_ACTION_SHOW_LAST);
  Settle();
  EXPECT_EQ(mContent.GetY(), -100);
  EXPECT_EQ(Focused(), u"0");

  // The focus is assigned directly, so that the key code is what asks for scrolling. Button 1
  // starts at 50 + 1, hence the offset of 51.
  gFocusedView = mButtons[1]->GetView();
  gFocusedView->SendKeyCode(KEY_CODE_SHOW_FOCUSED);
  EXPECT_EQ(mContent.GetY(), -51);

  // The two rows left fill the view exactly, so the old offset has to fall back to 0.
  for (const int row : {3, 2}) SetState(*mRows[row], ITEM_STATE_HIDDEN);
  Settle();
  EXPECT_EQ(mContent.GetY(), 0);
}

// A tab bar 250 wide above a page with one field, as in a setup screen. Build() must run first,
// since the bar and the field are null until then.
class Tabs : public WidgetBench {
 protected:
  void Build(AttributeList skin = {}) {
    skin.Append(ATTR_WIDTH(250));
    skin.Append(ATTR_HEIGHT(30));
    mBar = &Add<CHorizontalListContainer>(mSetup.GetView(), skin);
    for (const auto* name : {u"a", u"b", u"c", u"d"}) mTabs.push_back(&AddButton(*mBar, name));
    mField =
        &AddButton(Add<CPageContainer>(mSetup.GetView(), {ATTR_Y(50), ATTR_WIDTH(500), ATTR_HEIGHT(300)}), u"field");
    Focus(*mTabs[0]);
  }

  CVelkSetupPageContainer& mSetup = Add<CVelkSetupPageContainer>(Root(), kScreen);
  CHorizontalListContainer* mBar = nullptr;
  std::vector<CItemBase*> mTabs;
  CItemBase* mField = nullptr;
};

TEST_F(Tabs, GoRoundAndScrollIntoView) {
  Build();
  SetState(*mTabs[1], ITEM_STATE_INACTIVE);
  // Four tabs of 100 need 400, so showing the last one in 250 scrolls by 150.
  EXPECT_EQ(FocusAfter({Key::Left}), u"d");
  EXPECT_EQ(mBar->GetContentChild()->GetX(), -150);
  EXPECT_EQ(FocusAfter({Key::Right}), u"a");
  EXPECT_EQ(mBar->GetContentChild()->GetX(), 0);
  EXPECT_EQ(FocusAfter({Key::Right}), u"c");
}

TEST_F(Tabs, StopAtTheirEndsAndActivateWhenToldTo) {
  Build({ATTR_NO_FOCUS_WRAP(true), ATTR_ACTIVATE_ON_FOCUS_MOVE(true)});
  Own(*mTabs[3]);
  EXPECT_EQ(FocusAfter({Key::Left, Key::Right, Key::Right, Key::Right, Key::Right}), u"a b c d d");
  // The last tab takes the focus once; the further Right at the end must not activate it again.
  EXPECT_THAT(Events(), ElementsAre(Heard(WIDGET_EVENT_FOCUS_IN, 1), Heard(WIDGET_EVENT_ACTIVATE)));
}

TEST_F(Tabs, AreSwitchedFromInsideAFormWhoseFocusIsReported) {
  Build();
  Own(mSetup);
  // The field's own address serves as a mark by which the reported item can be recognised.
  mField->SetCallbackContext(reinterpret_cast<PAGE_ITEM_DESCRIPTOR*>(mField));
  OnEvent = [this](WidgetEvent& event) { EXPECT_EQ(event.Item, mField->GetCallbackContext()); };
  Focus(*mField);
  // Right inside the field goes to the tab after the current one, a, and the tab's focus is not
  // reported as an item.
  EXPECT_EQ(FocusAfter({Key::Right}), u"b");
  EXPECT_THAT(Events(), ElementsAre(Heard(WIDGET_EVENT_ITEM_FOCUSED)));
}

using Page = WidgetBench;

// The page holds a and b, and stands between x and y in a pop-up.
TEST_F(Page, WrapsDropsOrPassesOnEachKeyByItsMode) {
  // From b: Down, Right, Tab. From a: Up, Left.
  const std::u16string outcomes[] = {u"aaybb", u"yyyxx", u"byaax", u"yayab", u"bayxb",
                                     u"yayxb", u"bbyaa", u"",      u"aaabb", u"byaax"};
  // The mode is the index into the outcomes, so the unused 7 keeps an empty entry. Mode 0,
  // "aaybb", wraps the arrows inside the page and lets Tab out to y; in mode 3 Up from a is
  // dropped and stays on a.
  for (const UINT8 mode : {0, 1, 2, 3, 4, 5, 6, 8, 9}) {
    auto& popup = Add<CSlidingPageContainer>(Root(), kScreen);
    AddButton(popup, u"x");
    auto& page = Add<CPageContainer>(popup.GetView(), {ATTR_FOCUS_WRAP_MODE(mode)});
    CItemBase &a = AddButton(page, u"a"), &b = AddButton(page, u"b");
    AddButton(popup, u"y");

    std::u16string outcome;
    for (const auto& [from, key] :
         {std::pair(&b, Key::Down), {&b, Key::Right}, {&b, Key::Tab}, {&a, Key::Up}, {&a, Key::Left}}) {
      Focus(*from);
      outcome += FocusAfter({key});
    }
    EXPECT_EQ(outcome, outcomes[mode]) << +mode;
    popup.GetView()->RemoveFromParent();
  }
}

TEST_F(Page, GoesRoundAtTheTopLevelAndEndsItsSearchWithNothingToFind) {
  auto& page = Add<CPageContainer>(Root(), kScreen);
  CItemBase &a = AddButton(page, u"a"), &b = AddButton(page, u"b");
  // With nothing focused yet, the first Down picks a, from which the path below starts.
  page.OnKeyCode(KEY_CODE_DOWN);
  EXPECT_EQ(FocusAfter({Key::Down, Key::Down, Key::Up}), u"b a b");
  for (CItemBase* button : {&a, &b}) SetState(*button, ITEM_STATE_HIDDEN);
  // There is nothing left to focus here, and the test passes if the search returns at all.
  page.OnKeyCode(KEY_CODE_DOWN);
}

TEST_F(Page, ReportsItsTimerAndWhatNobodyTook) {
  auto& page = Add<CPageContainer>(Root(), {ATTR_PAGE_TIMER_PERIOD(5)});
  Own(page);
  Focus(AddButton(page, u"a"));
  Press(Key::F10, Key::Esc);
  // The wait is long enough for one timer report and too short for a second.
  Wait(700);
  EXPECT_THAT(Events(), ElementsAre(Heard(TUI_ACT_NONE), Heard(WIDGET_EVENT_CANCEL), Heard(WIDGET_EVENT_TIMER)));
  // The result tells whether the owner handled the event, which it does only once the callback
  // below sets Handled.
  EXPECT_FALSE(page.OnAction(TUI_ACT_ABORT));
  OnEvent = [](WidgetEvent& event) { event.Handled = true; };
  EXPECT_TRUE(page.OnAction(TUI_ACT_ABORT));
}

TEST_F(Page, TakesEndToTheLastEntryAndScrollsTheListAroundIt) {
  auto& page = Add<CSlidingPageContainer>(Root(), kScreen);
  auto& list = Add<CVerticalListContainer>(page.GetView(), {ATTR_WIDTH(200), ATTR_HEIGHT(50)});
  for (const auto* name : {u"a", u"b", u"c"}) AddButton(list, name);
  EXPECT_TRUE(page.OnAction(TUI_ACT_END));
  Settle();
  EXPECT_EQ(Focused(), u"c");
  // Three entries of 25 in a view of 50 leave 25 to scroll.
  EXPECT_EQ(list.GetContentChild()->GetY(), -25);

  AddButton(page, u"d");
  EXPECT_TRUE(page.OnAction(TUI_ACT_END));
  EXPECT_EQ(Focused(), u"d");
}

TEST_F(Page, SlidesHomeAndFadesAway) {
  auto& page = Add<CPageContainer>(Root(), {ATTR_X(20), ATTR_WIDTH(800), ATTR_HEIGHT(100)});
  const CView& view = *page.GetView();
  page.StartTransition();
  Wait(200);
  EXPECT_NEAR(view.GetX(), 720, 30);
  EXPECT_FALSE(gUiSettled);
  // Restarting halfway must not take the current position for the home position: the page still
  // ends at 20.
  page.StartTransition();
  Settle();
  EXPECT_EQ(view.GetX(), 20);
  EXPECT_TRUE(gUiSettled);

  page.SetFadeOut();
  page.StartTransition();
  Wait(200);
  EXPECT_NEAR(view.GetAlpha(), 223, 10);
  page.FinishTransition();
  // The end of a fade hides the view and restores full alpha, so that it is opaque when shown
  // again.
  EXPECT_TRUE(gUiSettled && !view.GetVisible() && view.GetAlpha() == 255);
}

}  // namespace
