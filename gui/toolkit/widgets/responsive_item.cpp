#include "gui/toolkit/widgets/responsive_item.h"

#include "gui/toolkit/text/text_object.h"

void CResponsiveItem::SetState(ITEM_STATE state) {
  CItemBase::SetState(state);
  if (state != ITEM_STATE_HIDDEN) RefreshVisualState();
}

void CResponsiveItem::OnFocusIn() {
  CItemBase::OnFocusIn();
  RefreshVisualState();
}

void CResponsiveItem::OnFocusOut() {
  CItemBase::OnFocusOut();
  RefreshVisualState();
}

void CResponsiveItem::OnPointerEnter(const PointerEvent& event) {
  if (!IsUsable() || mHovered) return;
  CItemBase::OnPointerEnter(event);
  RefreshVisualState();
  OnHoverBegan(event);
}

void CResponsiveItem::OnPointerLeave(const PointerEvent& event) {
  if (!IsUsable() && !mHovered) return;
  CItemBase::OnPointerLeave(event);
  RefreshVisualState();
  OnHoverEnded(event);
}

void CResponsiveItem::ApplyFont(CTextObject& text) const {
  if (mFontName) text.FontKey = mFontName;
  if (mFontSize != 0) text.FontSize = mFontSize;
  text.GetView()->Redraw();
}

void CResponsiveItem::AdoptBackground() {
  if (mBackgroundColors.Normal == 0) mBackgroundColors.Normal = GetView()->GetBackgroundColor();
}
