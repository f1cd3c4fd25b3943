/*
 * Drives CItemBase with simulated pointer, key and focus input, and checks what its container is
 * told, how its box is coloured, when it reports an event and where it scrolls a child. Most tests
 * use a button in the inner view of a container that records the codes reaching it. The last one
 * scales attribute values for another screen size.
 */
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/image_cache.h"
#include "gui/toolkit/ui_scale.h"
#include "tests/gui/toolkit/probe.h"
#include "tests/support/toolkit_screen.h"

namespace {

using testing::ElementsAre;

class Container : public CItemBase {
 public:
  using CItemBase::CItemBase;
  void OnKeyCode(KEY_CODE code) override { Codes.push_back(code); }

  std::vector<KEY_CODE> Codes;
};

class Button : public CItemBase {
 public:
  using CItemBase::CItemBase;
  void OnClick(const PointerEvent&) override { ReportEvent(WIDGET_EVENT_ACTIVATE); }
};

class Item : public ToolkitTest {
 protected:
  Item() {
    mContainer.GetView()->SetSize(400, 300);
    // The later of two equal attributes wins: the tests point at x = 90, which is on the button at
    // a width of 100 but not at 50.
    mButton.ApplyAttributes({ATTR_WIDTH(50), ATTR_WIDTH(100), ATTR_HEIGHT(40), ATTR_CLICKABLE(true)});
    mButton.SetState(ITEM_STATE_NORMAL);
    mButton.RegisterFocus();
  }

  Container& mContainer = Create<Container>(Root());
  Button& mButton = Create<Button>(mContainer.GetInnerView());
};

TEST_F(Item, TellsItsContainerOfHoverFocusAndNavigation) {
  MovePointer(90, 10);
  MovePointer(91, 10);
  DesktopSetFocus(mButton.GetView());
  Press(Key::Tab);
  Press(Key::Enter);
  mButton.GetView()->SendKeyCode(KEY_CODE_SHOW_FOCUSED);
  mButton.GetView()->SendKeyCode(KEY_CODE_EXPAND);
  MovePointer(600, 600);
  // Two moves on the button give one hover code, and neither Enter nor KEY_CODE_EXPAND reaches the
  // container.
  EXPECT_THAT(mContainer.Codes, ElementsAre(VIEW_CODE_HOVER_IN, VIEW_CODE_FOCUS_IN, KEY_CODE_TAB, KEY_CODE_SHOW_FOCUSED,
                                            VIEW_CODE_HOVER_OUT));
  EXPECT_EQ(gFocusedView, mButton.GetView());
}

TEST_F(Item, ItsBoxFollowsTheVisualStateAndKeepsAColourThatIsNotSet) {
  mButton.ApplyAttributes({ATTR_BOX_FILL(true), ATTR_BOX_FILL_COLOR(0xFF000011), ATTR_FOCUS_BOX_FILL_COLOR(0xFF000022),
                           ATTR_INACTIVE_BOX_FILL_COLOR(0xFF000033)});
  const auto fill = [this] {
    mButton.RefreshVisualState();
    RunPass();
    return PixelAt(5, 5);
  };
  EXPECT_EQ(fill(), 0xFF000011);
  DesktopSetFocus(mButton.GetView());
  EXPECT_EQ(fill(), 0xFF000022);
  // Hovering has no colour set here, so the focus colour must stay.
  MovePointer(90, 30);
  EXPECT_EQ(fill(), 0xFF000022);
  mButton.SetState(ITEM_STATE_INACTIVE);
  EXPECT_EQ(fill(), 0xFF000033);
}

TEST_F(Item, ReportsAndChangesThePointerOnlyWithAnOwner) {
  const auto pointerIs = [](UINT16 id) {
    return GetScreenRoot()->GetPointerView().GetImage() == &ImageCacheLoadById(gToolkitImagePackageGuid, id);
  };
  int events = 0;
  mButton.SetEventCallback([&](PAGE_ITEM_DESCRIPTOR*, WidgetEvent&) {
    ++events;
    EXPECT_TRUE(pointerIs(POINTER_IMAGE_CLICKABLE));
    mButton.GetView()->RemoveFromParent();
  });
  Click(10, 10);
  EXPECT_EQ(events, 0);
  EXPECT_TRUE(pointerIs(POINTER_IMAGE_NORMAL));

  // The pointer leaves first, so that the next click enters the button anew, now with an owner.
  MovePointer(600, 600);
  mButton.SetCallbackContext(reinterpret_cast<PAGE_ITEM_DESCRIPTOR*>(&events));
  Click(10, 10);
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(pointerIs(POINTER_IMAGE_NORMAL));
}

TEST_F(Item, ScrollsAChildToEitherEdge) {
  CView& viewport = *mContainer.GetInnerView();
  CView& content = AddView(&viewport, {0, 0, 400, 1000});
  CView& row = AddView(&content, {0, 600, 400, 640});
  // The row's bottom at 640 must land 5 above the viewport's at 300, so the content travels to 295
  // - 640 = -345. After 50 ms it has moved, but by less than 345 / 8 = 43.
  mContainer.ScrollIntoViewAnimated(content, row, viewport, 5, Axis::Vertical, ScrollEdge::End);
  Wait(50);
  EXPECT_THAT(content.GetY(), testing::AllOf(testing::Lt(0), testing::Gt(-345 / 8)));
  Settle();
  EXPECT_EQ(row.GetScreenRect().Bottom, 295);
  mContainer.ScrollIntoView(content, row, viewport, 5, ScrollEdge::Start);
  EXPECT_EQ(row.GetScreenY(), 5);
}

TEST_F(Item, SkinValuesScaleByTheirOwnAxis) {
  SetScreenSize(1280, 600);
  const AttributeList list{ATTR_X(-10).ScaledToScreen(), ATTR_FONT_SIZE(13).ScaledToScreen(),
                           ATTR_LAYOUT_VALUE_1(8).ScaledToScreen()};
  // Against 1024 x 768, x grows by 1.25 (-12.5 becomes -12) and the font size follows the height
  // (13 * 600 / 768 = 10.2 becomes 10).
  EXPECT_EQ(list.Get(ATTR_X), -12);
  EXPECT_EQ(list.Get(ATTR_FONT_SIZE), 10);
  EXPECT_EQ(list.Get(ATTR_LAYOUT_VALUE_1), 8);
}

}  // namespace
