#include "gui/toolkit/text/tooltip.h"

#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/ui_scale.h"

namespace {

constexpr INT32 kPadding = 3;
constexpr INT32 kFontSize = 12;
constexpr INT32 kFirstSide = 100;
constexpr INT32 kFirstTextWidth = 300;

}  // namespace

CTooltip::CTooltip(CView* parent) : CUiObject(parent), mText(Create<CTextObject>(GetView())) {
  CView& box = *GetView();
  box.SetVisible(false);
  box.SetBackgroundColor(gfx::kWhite);
  box.SetSize(kFirstSide, kFirstSide);

  CView& text = *mText.GetView();
  mText.FontSize = ScaleY(kFontSize);
  text.SetForegroundColor(gfx::kBlack);
  text.SetAutoHeight(true);
  text.SetWidth(kFirstTextWidth);
  box.SetAutoHeight(true);
}

void CTooltip::SetText(std::u16string_view text) {
  mText.SetText(text);
  CView& textView = *mText.GetView();
  GetView()->SetWidth(textView.GetWidth() + 2 * kPadding);
  GetView()->SetHeight(textView.GetHeight() + 2 * kPadding);
  textView.Redraw();
}

void CTooltip::OnXChanged() { mText.GetView()->SetX(kPadding); }

void CTooltip::OnYChanged() { mText.GetView()->SetY(kPadding); }

void CTooltip::OnWidthChanged() { mText.GetView()->SetWidth(GetView()->GetWidth() - 2 * kPadding); }
