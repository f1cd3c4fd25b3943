/*
 * Keeps a text and its item in step. Size changes of the item are offered to the text's view, and
 * FitToText goes the other way, from a text that sizes itself to the item around it.
 */
#include "gui/toolkit/widgets/text_item.h"

#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/part_views.h"

namespace {

constexpr INT32 kItemFontSize = 20;
constexpr gfx::Color kItemTextColor = 0xFF404040;

}  // namespace

CTextObject& CreateItemText(CView* parent) {
  auto& text = Create<CTextObject>(parent);
  text.FontSize = ScaleY(kItemFontSize);
  text.GetView()->SetForegroundColor(kItemTextColor);
  return text;
}

CTextItem::CTextItem(CView* parent) : CResponsiveItem(parent), mText(CreateItemText(GetInnerView())) {}

CView& CTextItem::TextView() const { return *mText.GetView(); }

void CTextItem::OnWidthChanged() {
  CResponsiveItem::OnWidthChanged();
  OfferWidth(TextView(), GetInnerView()->GetWidth());
}

void CTextItem::OnHeightChanged() {
  CResponsiveItem::OnHeightChanged();
  OfferHeight(TextView(), GetInnerView()->GetHeight());
}

void CTextItem::ApplyFieldTextAttributes(const AttributeList& list) {
  if (const auto align = list.Get(ATTR_TEXT_HORIZONTAL_ALIGN)) mText.VAlign = static_cast<TEXT_VALIGN>(*align);
  list.Apply(ATTR_TEXT_X, TextView(), &CView::SetX);
  ApplyFont(mText);
}

void CTextItem::ChangeBoxColors(gfx::Color border, gfx::Color fill) {
  if (border == mBorderColor && fill == mFillColor) return;
  mBorderColor = border;
  mFillColor = fill;
  GetView()->Redraw();
}

void CTextItem::FitToText() {
  const CView& text = TextView();
  // The margin counts on both sides: a text 20 high with a margin of 3 makes the item 26 high.
  if (text.GetAutoHeight()) GetView()->SetHeight(text.GetHeight() + 2 * GetInnerMarginY());
  if (text.GetAutoWidth()) GetView()->SetWidth(text.GetWidth() + 2 * GetInnerMarginX());
}

void CTextItem::AlignTextView() {
  // A text higher than the inner view starts at 0, not above it. With 40 for the view and 24 for
  // the text, the room is 16, so the middle is y 8 and the bottom y 16.
  const INT32 room = std::max(GetInnerView()->GetHeight() - TextView().GetHeight(), 0);
  TextView().SetY(mText.VAlign == TEXT_ALIGN_MIDDLE ? room / 2 : mText.VAlign == TEXT_ALIGN_BOTTOM ? room : 0);
}
