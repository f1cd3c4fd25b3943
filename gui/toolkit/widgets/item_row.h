#pragma once

#include "gui/toolkit/item_base.h"
#include "gui/toolkit/widgets/field_row_layout.h"

// The values of ATTR_ROW_LAYOUT_MODE. With any other, Left and Right move inside the row and Tab leaves it.
inline constexpr UINT32 kRowKeysLeave = 0;
inline constexpr UINT32 kRowKeysStay = 1;

// The prompt and the value of one setup item, lit while the focus or the pointer is on them. It reports
// WIDGET_EVENT_FOCUS_CHANGE.
class CItemRowContainer final : public CItemBase {
 public:
  // The event's data when the focus leaves. It has none when the focus enters.
  static constexpr UINT32 kFocusLeft = 3;

  explicit CItemRowContainer(CView* parent);

  void ApplyAttributes(const AttributeList& list) override;
  CView* GetContentChild() override { return &mContent; }
  bool OnAction(TUI_ACTION_CODE) override { return false; }
  void OnKeyCode(KEY_CODE code) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void PlaceHighlightBar();
  void SetContentHeight(INT32 height);
  bool KeepsKey(KEY_CODE code) const;
  void OnFocusEntered();
  void OnFocusLeft();
  void ShowHighlight();
  void HideHighlight();

  CView& mHighlightBar;
  CView& mContent;
  CFieldRowLayout& mLayout;
  CEventListener mContentListener{[this](CView&) { OnHeightChanged(); }};
  INT32 mLastContentHeight = CFieldRowLayout::CONTENT_HEIGHT_UNSET;
  bool mHoldsFocus = false;
};
