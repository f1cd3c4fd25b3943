#include "gui/toolkit/widgets/captioned_button.h"

#include <algorithm>

#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/widgets/part_views.h"
#include "gui/toolkit/widgets/text_item.h"

namespace {

constexpr INT32 kEdge = 2;
constexpr INT32 kIconGap = 5;
constexpr gfx::Color kHighlightAlpha = 0x14000000;

}  // namespace

CCaptionedButton::CCaptionedButton(CView* parent)
    : CResponsiveItem(parent),
      mIconView(Create<CView>(GetInnerView())),
      mValueView(Create<CView>(GetInnerView())),
      mText(CreateItemText(&mValueView)) {
  TextView().SetAutoSize(true);
  TextView().SetAutoHeight(true);
  SetClickable(true);
}

CView& CCaptionedButton::TextView() const { return *mText.GetView(); }

void CCaptionedButton::ApplyAttributes(const AttributeList& list) {
  CResponsiveItem::ApplyAttributes(list);
  CView& text = TextView();
  ApplyTextViewAttributes(list, text);
  list.Apply(ATTR_VALUE_AUTO_SIZE, mValueView, &CView::SetAutoSize);
  if (const auto size = list.Get(ATTR_ICON_SIZE)) mIconView.SetSize(*size, *size);
  if (list.Read(ATTR_BUTTON_WIDTH, mButtonWidth)) GetView()->SetWidth(mButtonWidth);
  if (const auto placement = list.Get(ATTR_ICON_PLACEMENT)) mPlacement = static_cast<IconPlacement>(*placement);
  list.Read(ATTR_FOCUS_TEXT_BACKGROUND, mFocusTextBackground);

  ApplyFont(mText);
  AdoptBackground();
  if (mTextBackground == 0) mTextBackground = text.GetBackgroundColor();
}

void CCaptionedButton::OnWidthChanged() {
  CResponsiveItem::OnWidthChanged();
  mValueView.SetWidth(GetInnerView()->GetWidth());
}

void CCaptionedButton::OnHeightChanged() {
  CResponsiveItem::OnHeightChanged();
  mValueView.SetHeight(GetInnerView()->GetHeight());
}

void CCaptionedButton::UpdateHighlighted() {
  CResponsiveItem::UpdateHighlighted();
  RefreshVisualState();
}

void CCaptionedButton::OnHoverBegan(const PointerEvent& event) { PassToParent(&CView::OnPointerEnter, event); }

void CCaptionedButton::OnHoverEnded(const PointerEvent& event) { PassToParent(&CView::OnPointerLeave, event); }

bool CCaptionedButton::HasIcons() const {
  return std::ranges::any_of(kVisualStates, [this](VisualState look) { return mIcons[look].IsSet(); });
}

void CCaptionedButton::ShowCaption(std::u16string_view text) {
  if (!HasIconBeside()) {
    ShowTextAlone(text);
  } else if (mValueView.GetAutoSize()) {
    ShowTextBesideIcon(text);
  }
}

void CCaptionedButton::ShowTextAlone(std::u16string_view text) {
  if (!mValueView.GetAutoSize()) return mText.SetText(text);
  TextView().SetWidth(mButtonWidth);
  mText.SetText(text);
  GetView()->SetWidth(TextView().GetWidth());
  mValueView.SetWidth(TextView().GetWidth());
}

void CCaptionedButton::ShowTextBesideIcon(std::u16string_view text) {
  CView& view = *GetView();
  CView& textView = TextView();
  const bool sizesItself = mValueView.GetAutoSize();
  const INT32 iconRoom = mIconView.GetWidth() + kIconGap;

  if (!sizesItself) mValueView.SetWidth(view.GetWidth() - iconRoom);
  textView.SetWidth(sizesItself ? mButtonWidth : mValueView.GetWidth());
  mText.SetText(text);
  if (!HasIcons()) return view.SetWidth(textView.GetWidth());

  if (sizesItself) view.SetWidth(iconRoom + textView.GetWidth() + 2 * kEdge);
  mValueView.SetWidth(textView.GetWidth());
  const bool iconFirst = mPlacement == IconPlacement::Left;
  mIconView.SetX(iconFirst ? kEdge : mValueView.GetWidth() + kIconGap);
  mValueView.SetX(iconFirst ? iconRoom : kEdge);

  textView.SetY(CenteredIn(view.GetHeight(), textView.GetHeight()));
  if (mIconView.GetHeight() < view.GetHeight()) mIconView.SetY(CenteredIn(view.GetHeight(), mIconView.GetHeight()));
}

VisualState CCaptionedButton::GetLook() const {
  const VisualState look = GetVisualState();
  return look == VisualState::Normal && mHighlighted ? VisualState::Focused : look;
}

void CCaptionedButton::ShowPictureOrBackground(VisualState look) {
  if (OfferImage(mValueView, mImages[look])) return;
  const gfx::Color color = mBackgroundColors[look];
  if (look == VisualState::Normal) {
    mValueView.SetImageVisible(false);
    ChangeBackground(*GetView(), color);
  } else if (color != 0) {
    ChangeBackground(*GetView(), IsOnlyHighlighted(look) ? (color & 0xFFFFFF) | kHighlightAlpha : color);
  }
}

void CCaptionedButton::ShowTextBackground(VisualState look) {
  if (look == VisualState::Normal || look == VisualState::Hovered) {
    ChangeBackground(TextView(), mTextBackground);
  } else if (look != VisualState::Inactive) {
    OfferBackground(TextView(), mFocusTextBackground);
  }
}
