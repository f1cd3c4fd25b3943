#include "gui/toolkit/widgets/tree_node.h"

#include "gui/toolkit/widgets/vertical_list.h"
#include "tests/gui/toolkit/widgets/widget_bench.h"

namespace {

// A holds A1 (with A1a and A1b), an inactive A2, and A3. B and C follow. The window is three rows high.
class Tree : public WidgetBench {
 protected:
  Tree() {
    CTreeNodeContainer& a1 = AddNode(mA, u"A1", true);
    AddNode(a1, u"A1a");
    AddNode(a1, u"A1b");
    SetState(AddNode(mA, u"A2"), ITEM_STATE_INACTIVE);
    AddNode(mA, u"A3");
    AddNode(mList, u"B");
    AddNode(mList, u"C");
    Focus(mA);
    Settle();
  }

  CTreeNodeContainer& AddNode(CItemBase& parent, std::u16string_view name, bool expandable = false) {
    auto& node = AddOwned<CTreeNodeContainer>(
        parent.GetContentChild(),
        {ATTR_WIDTH(400), ATTR_AUTO_HEIGHT(true), ATTR_FONT_SIZE(14), ATTR_TREE_EXPANDABLE(expandable),
         ATTR_TREE_EXPANDED_ICON(1), ATTR_TREE_COLLAPSED_ICON(2), ATTR_TREE_MARKER_ICON(3),
         ATTR_TREE_MARKER_ALT_ICON(4)});
    SetText(node, name);
    return node;
  }

  void Broadcast(KEY_CODE code) {
    mList.GetView()->BroadcastKeyCode(code);
    Settle();
  }
  INT32 Rows() { return mList.GetContentChild()->GetHeight() / 23; }
  INT32 RowsScrolled() { return -mList.GetContentChild()->GetY() / 23; }

  CVerticalListContainer& mList = Add<CVerticalListContainer>(Root(), {ATTR_WIDTH(400), ATTR_HEIGHT(3 * 23)});
  CTreeNodeContainer& mA = AddNode(mList, u"A", true);
};

TEST_F(Tree, IsWalkedInTheOrderOfItsVisibleRows) {
  EXPECT_EQ(FocusAfter({Key::Down, Key::Up, Key::Right, Key::Down, Key::Right, Key::Down, Key::Down, Key::Down,
                        Key::Down, Key::Down, Key::Down}),
            u"B A A A1 A1 A1a A1b A3 B C C");
  EXPECT_EQ(RowsScrolled(), 4);
  EXPECT_EQ(FocusAfter({Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::Left, Key::Down}), u"B A3 A1b A1a A1 A1 A3");
}

TEST_F(Tree, ExpandsAndCollapsesAsAWholeAndTurnsPages) {
  EXPECT_EQ(Rows(), 3);
  Broadcast(KEY_CODE_EXPAND);
  EXPECT_EQ(Rows(), 7);
  EXPECT_EQ(FocusAfter({Key::PageDown, Key::PageDown, Key::PageDown, Key::PageUp}), u"B C C A1");
  Broadcast(KEY_CODE_COLLAPSE);
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(RowsScrolled(), 0);
  EXPECT_FALSE(mA.IsFocused());
}

TEST_F(Tree, TogglesAtItsLeftEdgeAndActivatesAtItsMarker) {
  Click(21, 10);
  EXPECT_EQ(PictureAt(mA, 2, 10), 2);
  EXPECT_EQ(PictureAt(mA, 370, 10), 3);
  Click(20, 10);
  EXPECT_EQ(PictureAt(mA, 2, 10), 1);
  Click(357, 10);
  Click(370, 0);
  EXPECT_THAT(Events(), IsEmpty());
  Click(374, 14);
  EXPECT_EQ(PictureAt(mA, 368, 8), 4);
  Press(Key::Enter);
  EXPECT_THAT(Events(), ElementsAre(Heard(WIDGET_EVENT_ACTIVATE, 0), Heard(WIDGET_EVENT_ACTIVATE, 0)));
}

}  // namespace
