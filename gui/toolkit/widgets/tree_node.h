#pragma once

#include "gui/toolkit/widgets/focus_search.h"
#include "gui/toolkit/widgets/responsive_item.h"

class CTreeNodeLayout;

// A row of a tree in a vertical list, with its child rows under its caption. Enter, or a click on the marker at its
// right edge, reports WIDGET_EVENT_ACTIVATE. Broadcast KEY_CODE_EXPAND or KEY_CODE_COLLAPSE for the whole tree.
class CTreeNodeContainer final : public CResponsiveItem {
 public:
  explicit CTreeNodeContainer(CView* parent);

  void Expand() { ShowChildRows(true); }
  void Collapse() { ShowChildRows(false); }

  void ApplyAttributes(const AttributeList& list) override;
  void SetBoundValue(WidgetValue value) override;
  // Collapses the node. Only a top node in the normal state shows at once.
  void SetState(ITEM_STATE state) override;
  CView* GetContentChild() override { return &mCaptionView; }
  void RefreshVisualState() override { GetView()->Redraw(); }
  void Draw(COffscreenSurface& surface) override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnKeyCode(KEY_CODE code) override;
  void OnClick(const PointerEvent& event) override;
  void OnThirdButton(const PointerEvent&) override {}
  void OnPointerEnter(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void FireActivate();
  void SetContentHeight(INT32 height);
  void ShowRow(bool shown);
  void ShowChildRows(bool shown);
  void ExpandWithTree(bool expand);
  void ScrollRowIntoView();
  void TurnPage(Direction direction);

  CItemBase* FindEnclosingList() const;
  CTreeNodeContainer* FindParentNode() const;
  static CTreeNodeContainer* FirstRowFrom(CView* view, Direction direction);
  CTreeNodeContainer* FirstChildRow(Direction direction) const;
  CTreeNodeContainer* PreviousVisibleNode() const;
  CTreeNodeContainer* NextVisibleNode() const;
  Ref<CTreeNodeContainer> FocusNeighbor(Direction direction) const;

  CView& mCaptionView;
  CTextObject& mCaption;
  CTreeNodeLayout& mLayout;
  CEventListener mRowsListener{[this](CView&) { OnHeightChanged(); }};
  INT32 mContentHeight = -1;
  UINT16 mExpandedIcon = 0;
  UINT16 mCollapsedIcon = 0;
  UINT16 mMarkerIcon = 0;
  UINT16 mMarkerHoverIcon = 0;
  bool mExpandable = false;
  bool mExpanded = false;
  bool mPointerOnMarker = false;
};
