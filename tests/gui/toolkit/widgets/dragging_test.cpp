/*
 * Tests the widgets that are worked by dragging: reorder lists, a wrapping grid, a drawer and the
 * handles of a fan curve, and at the end a graph that only draws. The shared fixture grabs a tile,
 * pulls it by a distance from the grab point and releases it, while the tests compare positions
 * during the drag with the order reported at the drop. Positions are listed in the order in which
 * tiles were created, so a swap shows as exchanged coordinates. Distances are chosen one pixel
 * before and at the point where something changes.
 */
#include "gui/toolkit/screen_root.h"
#include "gui/toolkit/text/tooltip.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/curve_graph.h"
#include "gui/toolkit/widgets/drawer.h"
#include "gui/toolkit/widgets/fan_curve_chart.h"
#include "gui/toolkit/widgets/flow_grid.h"
#include "gui/toolkit/widgets/page_container.h"
#include "gui/toolkit/widgets/reorder_list.h"
#include "gui/toolkit/widgets/text_button.h"
#include "tests/gui/toolkit/widgets/widget_bench.h"

namespace {

WidgetValue Numbers(std::vector<UINT16> numbers) { return WidgetValue::FromBytes(ElementBytes(numbers)); }

// The expected report of a drop: the whole new sequence, not the move that led to it.
Heard Order(std::vector<UINT16> numbers) { return {WIDGET_EVENT_ACTIVATE, Numbers(std::move(numbers))}; }

class Dragging : public WidgetBench {
 protected:
  // Named A, B, C and so on.
  void AddTiles(CItemBase& parent, size_t count, INT32 width, INT32 height) {
    for (size_t i = 0; i < count; ++i) {
      const std::u16string name(1, static_cast<char16_t>(u'A' + i));
      mTiles.push_back(AddButton(parent, name, {ATTR_WIDTH(width), ATTR_HEIGHT(height)}).GetView());
    }
  }

  // Remembers the grab point, from which each later Pull() is measured. Two pulls in a row
  // therefore do not add up.
  void Grab(const CView& view) {
    mGrabX = view.GetScreenX() + 5;
    mGrabY = view.GetScreenY() + 5;
    MovePointer(mGrabX, mGrabY);
    PressButton();
  }
  // From where it was grabbed.
  void Pull(INT32 dx, INT32 dy) { MovePointer(mGrabX + dx, mGrabY + dy); }
  void DragBy(const CView& view, INT32 dx, INT32 dy) {
    Grab(view);
    Pull(dx, dy);
    ReleaseButton();
  }

  // Takes the getter as a pointer to member so that Xs() and Ys() share one loop.
  std::vector<INT32> Each(INT32 (CView::*property)() const) const {
    std::vector<INT32> values;
    for (const CView* tile : mTiles) values.push_back((tile->*property)());
    return values;
  }
  std::vector<INT32> Xs() const { return Each(&CView::GetX); }
  std::vector<INT32> Ys() const { return Each(&CView::GetY); }

  std::vector<CView*> mTiles;
  INT32 mGrabX = 0;
  INT32 mGrabY = 0;
};

class ReorderList : public Dragging {
 protected:
  // The tiles come before the value because number i belongs to tile i. With a margin of 10 and a
  // gap of 5, tiles of 40 stand at 10, 55 and 100.
  CReorderListContainer& AddList(std::vector<UINT16> numbers, INT32 orientation = 0, INT32 extent = 600) {
    auto& list = Add<CReorderListContainer>(
        Root(), {ATTR_X(50), ATTR_Y(50), ATTR_WIDTH(600), ATTR_HEIGHT(extent), ATTR_ORIENTATION(orientation),
                 ATTR_LAYOUT_VALUE_5(10), ATTR_LAYOUT_VALUE_6(5)});
    Own(list);
    AddTiles(list, numbers.size(), 40, 40);
    list.SetBoundValue(Numbers(numbers));
    return list;
  }
};

TEST_F(ReorderList, ARowSwapsOnceItIsPulledOverHalfOfItsNeighbor) {
  CReorderListContainer& list = AddList({2, 0, 1});
  EXPECT_EQ(list.GetContentChild()->GetHeight(), 150);
  // The neighbor spans 55 to 95 with its middle at 75. Pulled by 24, the tile's lower edge reaches
  // 74 and nothing moves; 25 is enough. The drop is reported even with the order unchanged.
  DragBy(*mTiles[0], 30, 24);
  EXPECT_THAT(Ys(), ElementsAre(10, 55, 100));
  EXPECT_THAT(Events(), ElementsAre(Order({2, 0, 1})));

  Grab(*mTiles[0]);
  Pull(30, 25);
  EXPECT_THAT(Ys(), ElementsAre(55, 10, 100));
  // Pulling far beyond the end stops in the last slot, and coming back to 60 undoes one swap
  // within the same drag. The sideways 30 has no effect.
  Pull(30, 400);
  EXPECT_THAT(Ys(), ElementsAre(100, 10, 55));
  Pull(30, 60);
  ReleaseButton();
  EXPECT_THAT(Ys(), ElementsAre(55, 10, 100));
  EXPECT_THAT(Xs(), ElementsAre(0, 0, 0));
  EXPECT_THAT(Events(), ElementsAre(Order({0, 2, 1})));

  // Keys follow the order on screen, B A C, and stop at its end.
  Focus(*ItemOf(mTiles[1]));
  EXPECT_EQ(FocusAfter({Key::Down, Key::Down, Key::Down, Key::Home}), u"A C C B");
}

TEST_F(ReorderList, EveryRowOfALongListKeepsItsOwnNumber) {
  AddList({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x100, 0x2001});
  SetState(*ItemOf(mTiles[1]), ITEM_STATE_HIDDEN);
  mTiles[2]->RemoveFromParent();
  DragBy(*mTiles[11], 0, -440);
  // The removed tile's number 2 is gone. The hidden one keeps its slot: the dragged tile swaps
  // with its visible neighbors, so 1 stays second while 0 moves behind it. The last two numbers
  // need both of their bytes.
  EXPECT_THAT(Events(), ElementsAre(Order({0x2001, 1, 0, 3, 4, 5, 6, 7, 8, 9, 0x100})));
}

TEST_F(ReorderList, KeysScrollItAndAScrolledListStillReorders) {
  CReorderListContainer& list = AddList({0, 1, 2, 3, 4}, 0, 100);
  Focus(*ItemOf(mTiles[0]));
  EXPECT_EQ(FocusAfter({Key::Right, Key::End}), u"A E");
  // The list ends at 50 + 100 = 150, so the focused tile comes to rest 5 above that edge.
  EXPECT_EQ(mTiles[4]->GetScreenRect().Bottom, 145);
  DragBy(*mTiles[4], 0, -45);
  EXPECT_THAT(Events(), ElementsAre(Order({0, 1, 2, 4, 3})));
  list.ResetLayout();
  // Back at the top, the first tile stands at the list's 50 plus the margin of 10.
  EXPECT_EQ(mTiles[0]->GetScreenY(), 60);
}

TEST_F(ReorderList, AHorizontalOneWorksSideways) {
  AddList({7, 8, 9}, 1);
  // Here the vertical 30 is ignored, as are Up and Down among the keys: Down leaves the focus on
  // A.
  DragBy(*mTiles[2], -45, 30);
  EXPECT_THAT(Xs(), ElementsAre(10, 100, 55));
  EXPECT_THAT(Ys(), ElementsAre(0, 0, 0));
  EXPECT_THAT(Events(), ElementsAre(Order({7, 9, 8})));
  Focus(*ItemOf(mTiles[0]));
  EXPECT_EQ(FocusAfter({Key::Down, Key::Right, Key::Right, Key::Left}), u"A C B C");
}

TEST_F(ReorderList, TheOwnerMayFreeItAtTheDrop) {
  const WeakView list = AddList({0, 1}).GetView();
  // The callback frees the list while it is still reporting, so the list must not touch itself
  // after that call. A press and release without movement is already a drop.
  OnEvent = [&](WidgetEvent&) { list->RemoveFromParent(); };
  Click(*mTiles[0]);
  EXPECT_FALSE(list);
}

TEST_F(Dragging, TilesWrapIntoRowsAndSwapSideways) {
  auto& grid =
      Add<CFlowGridContainer>(Root(), {ATTR_WIDTH(300), ATTR_HEIGHT(300), ATTR_LAYOUT_VALUE_1(10),
                                       ATTR_LAYOUT_VALUE_2(10), ATTR_LAYOUT_VALUE_3(8), ATTR_LAYOUT_VALUE_4(8)});
  AddTiles(grid, 5, 90, 60);
  // A's right edge starts at 100 and B's middle is at 108 + 45 = 153, so 52 falls one short and 53
  // below makes the swap.
  DragBy(*mTiles[0], 52, 0);
  Grab(*mTiles[4]);
  Pull(0, 400);
  // The drag is limited to the grid: 300 less the tile's 60 and the margin of 10 gives 230.
  EXPECT_EQ(mTiles[4]->GetY(), 230);
  ReleaseButton();
  EXPECT_THAT(Xs(), ElementsAre(10, 108, 10, 108, 10));
  EXPECT_THAT(Ys(), ElementsAre(10, 10, 78, 78, 146));

  DragBy(*mTiles[0], 53, 0);
  EXPECT_THAT(Xs(), ElementsAre(108, 10, 10, 108, 10));
  grid.OnAction(TUI_ACT_HOME);
  // Right goes through the column at x = 10 first, B C E, then the one at 108, A D, until it
  // reports that it can go no further.
  std::u16string order = Focused();
  while (grid.OnAction(TUI_ACT_RIGHT)) order += Focused();
  EXPECT_EQ(order, u"BCEAD");
}

TEST_F(Dragging, TheKeysMoveTheFocusAlongTheTilesAndOutOfTheGrid) {
  auto& page = Add<CSlidingPageContainer>(Root(), {ATTR_WIDTH(600), ATTR_HEIGHT(400)});
  auto& grid = Add<CFlowGridContainer>(page.GetView(), {ATTR_WIDTH(300), ATTR_HEIGHT(200)});
  AddTiles(grid, 3, 90, 60);
  AddButton(page, u"Next", {ATTR_Y(300)});
  DesktopFocusFirst();
  // All arrows step along the tiles, Tab leaves the grid, and Up from outside comes back to A.
  EXPECT_EQ(FocusAfter({Key::Right, Key::Down, Key::Left, Key::Home, Key::Tab, Key::Up}), u"B C B A Next A");
}

TEST_F(Dragging, ADrawerOpensAtItsCornerAndClosesToTheLeft) {
  auto& drawer = Add<CDrawerContainer>(Root(), {ATTR_X(600), ATTR_WIDTH(200), ATTR_HEIGHT(200), ATTR_ORIENTATION(0)});
  AddTiles(drawer, 2, 100, 40);
  // Neither of these two places may open the drawer; the corner at 785, 10 does.
  MovePointer(750, 10);
  MovePointer(790, 30);
  Settle();
  EXPECT_FALSE(Shows(u"A"));

  MovePointer(785, 10);
  Wait(250);
  EXPECT_GT(drawer.GetView()->GetX(), 750);
  // The pointer leaves while the drawer is still sliding, which must not call it back.
  MovePointer(100, 10);
  Settle();
  MovePointer(750, 100);
  // Leaving to the right keeps the drawer open; crossing its left edge at 600 further down closes
  // it.
  MovePointer(900, 100);
  Settle();
  EXPECT_EQ(drawer.GetView()->GetX(), 600);
  DesktopFocusFirst();
  EXPECT_EQ(FocusAfter({Key::Down, Key::Down, Key::Up}), u"B B A");

  MovePointer(610, 10);
  MovePointer(590, 10);
  Settle();
  EXPECT_FALSE(drawer.GetView()->GetVisible());
  // Once hidden, the drawer is back at its open position, and its tiles can no longer take the
  // focus.
  EXPECT_EQ(drawer.GetView()->GetX(), 600);
  EXPECT_EQ(GetFocusList().MoveFocus(FOCUS_MOVE_FIRST_ENABLED), nullptr);
}

class FanChart : public Dragging {
 protected:
  // 20, 30, 50, 70 and 90 degrees.
  static constexpr PlotCurve kCurve{{99, 149, 248, 347, 446}, {200, 180, 120, 60, 20}};

  // The presets live only as long as this call, so the chart cannot rely on the pointer later. The
  // five handles must exist before RestorePoints() places them.
  CFanCurveChartWidget& AddChart(const PlotCurve& curve = kCurve) {
    FAN_CURVE_PRESETS presets;
    presets.Curves[FAN_CURVE_MANUAL] = curve;
    presets.Curves[FAN_CURVE_TURBO] = {{0, 100, 200, 300, 400}, {90, 90, 90, 90, 90}};
    auto& chart = Add<CFanCurveChartWidget>(
        Root(), {ATTR_Y(100), ATTR_WIDTH(ScaleX(515)), ATTR_HEIGHT(ScaleY(266)), ATTR_PLOT_ORIGIN_X(10),
                 ATTR_PLOT_ORIGIN_Y(10), ATTR_CURVE_PRESETS(&presets)});
    Own(chart);
    for (int i = 0; i < 5; ++i) {
      mTiles.push_back(Add<CTextButtonWidget>(chart.GetContentChild(), {ATTR_WIDTH(21), ATTR_HEIGHT(21)}).GetView());
    }
    chart.RestorePoints();
    return chart;
  }
};

TEST_F(FanChart, HandlesStayInOrder) {
  CFanCurveChartWidget& chart = AddChart();
  const struct {
    size_t Handle;
    INT32 Dx, Dy;
    PlotCurve Result;
  } drags[] = {
      {2, 85, 0, {{99, 149, 322, 347, 446}, kCurve.Y}},  {2, -200, 0, {{99, 149, 173, 347, 446}, kCurve.Y}},
      {1, -100, 0, {{99, 99, 248, 347, 446}, kCurve.Y}}, {3, 300, 0, {{99, 149, 248, 446, 446}, kCurve.Y}},
      {2, 0, -150, {kCurve.X, {200, 180, 20, 20, 20}}},  {3, 0, 300, {kCurve.X, {200, 200, 200, 200, 20}}},
      {2, 0, 70, {kCurve.X, {200, 190, 190, 60, 20}}},
  };
  for (const auto& drag : drags) {
    DragBy(*mTiles[drag.Handle], drag.Dx, drag.Dy);
    EXPECT_EQ(chart.GetPoints().X, drag.Result.X);
    EXPECT_EQ(chart.GetPoints().Y, drag.Result.Y);
    EXPECT_TRUE(chart.Modified);
    EXPECT_THAT(Events(), ElementsAre(Heard(WIDGET_EVENT_ACTIVATE)));
    // Restoring returns to the saved curve, so each drag starts from the same points.
    chart.RestorePoints();
    EXPECT_EQ(chart.GetPoints(), kCurve);
    EXPECT_FALSE(chart.Modified);
  }
}

TEST_F(FanChart, AHandleWithoutRoomComesToRestBetweenItsNeighbors) {
  // The neighbors are 19 apart, less than the distance a handle normally keeps, so only the order
  // can be required.
  CFanCurveChartWidget& chart = AddChart({{99, 238, 248, 257, 446}, kCurve.Y});
  for (const INT32 dx : {-50, 50}) {
    DragBy(*mTiles[2], dx, 0);
    Settle();
    EXPECT_TRUE(std::ranges::is_sorted(chart.GetPoints().X));
  }
}

TEST_F(FanChart, TheTooltipAndThePointsFollowTheScreensScale) {
  // This screen is 1.25 times the base size. Points stay in base units, so 62 pixels count as 49.6
  // and move the handle from 248 to 298.
  SetScreenSize(1280, 960);
  CFanCurveChartWidget& chart = AddChart();
  EXPECT_EQ(chart.GetPoints(), kCurve);
  Grab(*mTiles[2]);
  Pull(62, -27);
  EXPECT_TRUE(Shows(u"Temperature: 60\u00B0C\nFan Power Duty: 60%"));
  ReleaseButton();
  EXPECT_FALSE(GetScreenRoot()->GetTooltip().GetView()->GetVisible());
  EXPECT_EQ(chart.GetPoints().X[2], 298);
}

TEST_F(FanChart, ItDrawsTheModesCurve) {
  CFanCurveChartWidget& chart = AddChart();
  DragBy(*mTiles[1], 0, -30);
  // An unsaved change shows two curves, a grey one and a red one. After saving with the fan off,
  // the red one lies at 256 and the grey one is gone.
  EXPECT_EQ(PictureAt(chart, 50, 190), 0xCCCCCCu);
  EXPECT_EQ(PictureAt(chart, 50, 160), 0xFF0000u);
  chart.FanOff = true;
  chart.SavePoints();
  EXPECT_TRUE(chart.Presets.FanOff);
  EXPECT_EQ(PictureAt(chart, 50, 256), 0xFF0000u);
  EXPECT_EQ(PictureAt(chart, 50, 190), 0u);

  chart.SetMode(FAN_CURVE_TURBO);
  EXPECT_EQ(PictureAt(chart, 490, 100), 0x1CECFEu);
  // The preset mode draws its own curve in another colour and hides all the handles.
  EXPECT_TRUE(std::ranges::none_of(mTiles, &CView::GetVisible));
}

TEST_F(WidgetBench, AGraphFillsTheAreaUnderItsSamples) {
  CURVE_SOURCE source;
  auto& graph = Add<CCurveGraphWidget>(Root(), {ATTR_WIDTH(200), ATTR_HEIGHT(80), ATTR_CURVE_SOURCE(&source)});
  // Only the right half has samples. At 50 of 100 they fill 40 of the 80 rows, so y = 42 is
  // painted and y = 38 is not.
  std::ranges::fill(graph.Samples().subspan(100), 50);
  EXPECT_EQ(PictureAt(graph, 150, 60), 0u) << "without a maximum";
  source.Maximum = 100;
  // The changed maximum is handed over by applying the source again.
  graph.ApplyAttributes({ATTR_CURVE_SOURCE(&source)});
  EXPECT_EQ(PictureAt(graph, 150, 42), 1838u);
  EXPECT_EQ(PictureAt(graph, 150, 38), 0u);
  EXPECT_EQ(PictureAt(graph, 50, 60), 0u);
}

}  // namespace
