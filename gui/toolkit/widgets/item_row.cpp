/*
 * Lights a bar for one row of fields, and keeps the bar, the inner view and the content at one
 * width and at matching heights. A row of fixed height hands its height down to the content; one
 * of automatic height takes it from the layout, through a listener on the content's passes. Codes
 * arrive in OnKeyCode, which tracks focus and hover, moves the focus inside the row or passes the
 * code on.
 */
#include "gui/toolkit/widgets/item_row.h"

#include <algorithm>

#include "gui/toolkit/widgets/focus_search.h"
#include "gui/toolkit/widgets/part_views.h"

namespace {

constexpr INT32 kBarInset = 3;

}  // namespace

CItemRowContainer::CItemRowContainer(CView* parent)
    : CItemBase(parent),
      mHighlightBar(Create<CView>(GetInnerView())),
      mContent(Create<CView>(GetInnerView())),
      mLayout(mContent.SetLayout<CFieldRowLayout>()) {
  GetInnerView()->SetClipChildren(false);
  PlaceHighlightBar();
}

void CItemRowContainer::ApplyAttributes(const AttributeList& list) {
  CItemBase::ApplyAttributes(list);
  list.Read(ATTR_ROW_LAYOUT_MODE, mLayout.Mode);
  ApplyRowSpacing(mLayout, mLayoutValues);
  mContent.RunLayout();
  PlaceHighlightBar();

  if (GetView()->GetAutoHeight()) {
    mContent.SetAutoHeight(true);
    mContent.AddListener(mContentListener, VIEW_NOTIFY_LAYOUT);
    // The pass above ran before the listener was added, so its height is taken over here.
    OnHeightChanged();
  } else {
    SetContentHeight(GetView()->GetHeight());
  }
}

// It follows the inner view's margin, which moves only with the row's height or look, not with the row.
void CItemRowContainer::PlaceHighlightBar() { mHighlightBar.SetY(GetInnerView()->GetY() + kBarInset); }

void CItemRowContainer::OnWidthChanged() {
  CItemBase::OnWidthChanged();
  mContent.SetWidth(GetInnerView()->GetWidth());
  mHighlightBar.SetWidth(GetInnerView()->GetWidth());
}

void CItemRowContainer::OnHeightChanged() {
  PlaceHighlightBar();
  if (!mContent.GetAutoHeight()) {
    SetContentHeight(GetView()->GetHeight() - 2 * GetInnerMarginY());
  } else if (const INT32 height = mLayout.GetContentHeight(); std::exchange(mLastContentHeight, height) != height) {
    // This is reached when the height differs from the last one. Should setting it bring on
    // another pass, that pass finds the same height and the exchange stops the round.
    SetContentHeight(std::max(height, 0));
  }
}

void CItemRowContainer::SetContentHeight(INT32 height) {
  GetInnerView()->SetHeight(height);
  mContent.SetHeight(height);
  // With an inset of 3, a content height of 30 leaves a bar of 24, and a height of 6 or less
  // leaves none.
  mHighlightBar.SetHeight(std::max(height - 2 * kBarInset, 0));
}

void CItemRowContainer::OnKeyCode(KEY_CODE code) {
  switch (code) {
    case VIEW_CODE_LAYOUT_CHANGED: return PassLayoutChangeUp(*GetView());
    case VIEW_CODE_FOCUS_IN: return OnFocusEntered();
    case VIEW_CODE_FOCUS_OUT: return OnFocusLeft();
    case VIEW_CODE_HOVER_IN: return ShowHighlight();
    case VIEW_CODE_HOVER_OUT:
      // The pointer may leave while the focus stays, and then the row stays lit.
      if (!mHoldsFocus) HideHighlight();
      return;
    default:
      if (KeepsKey(code)) return StepFocusAround(*GetView(), DirectionOf(code));
      GetView()->PostKeyCodeToAncestor(code);
  }
}

bool CItemRowContainer::KeepsKey(KEY_CODE code) const {
  // One attribute sets both this and the direction of the layout: mode 3 fills the row from the
  // right and keeps Left and Right, but lets Tab out.
  if (code == KEY_CODE_TAB) return mLayout.Mode == kRowKeysStay;
  return (code == KEY_CODE_LEFT || code == KEY_CODE_RIGHT) && mLayout.Mode != kRowKeysLeave;
}

void CItemRowContainer::OnFocusEntered() {
  // ShowHighlight picks its colour by this flag, so it is set first; otherwise a focused row could
  // get the hover colour.
  mHoldsFocus = true;
  ShowHighlight();
  PassFocusUp(*GetView());
  SendEvent({WIDGET_EVENT_FOCUS_CHANGE});
}

void CItemRowContainer::OnFocusLeft() {
  mHoldsFocus = false;
  HideHighlight();
  GetView()->PostKeyCodeToAncestor(VIEW_CODE_FOCUS_OUT);
  SendEvent({WIDGET_EVENT_FOCUS_CHANGE, WidgetValue::FromNumber(kFocusLeft)});
}

void CItemRowContainer::ShowHighlight() {
  if (OfferImage(*GetView(), mImages.Focused)) return;
  // Without a hover colour the pointer brings up the focus colour.
  const bool asHover = !mHoldsFocus && mBackgroundColors.Hovered != 0;
  OfferBackground(mHighlightBar, asHover ? mBackgroundColors.Hovered : mBackgroundColors.Focused);
}

void CItemRowContainer::HideHighlight() {
  if (mImages.Focused.IsSet()) GetView()->SetImageVisible(false);
  ChangeBackground(mHighlightBar, 0);
}
