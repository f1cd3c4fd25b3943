#include "gui/toolkit/text/text_object.h"

#include <algorithm>

#include "gui/toolkit/text/fonts.h"
#include "gui/toolkit/text/text_measure.h"

namespace {

// Room for descenders, which reach below the last line's height.
constexpr INT32 kHeightAllowance = 4;
}  // namespace

CTextObject::CTextObject(CView* parent) : CUiObject(parent) {
  GetView()->SetHasContent(true);
  AnnounceToParent();
}

void CTextObject::SetText(std::u16string_view text) {
  if (text.empty() && GetText().empty()) return;
  mLayout.SetText(text);
  Refresh();
}

void CTextObject::Refresh() {
  CView& view = *GetView();
  const INT32 glow = view.GetBoxGlow() ? 2 * GlowMargin : 0;
  if (view.GetAutoSize() || view.GetAutoHeight()) {
    const CView& room = view.GetAutoSize() && view.GetParent() ? *view.GetParent() : view;
    ApplyStyle();
    const auto textHeight = static_cast<INT32>(mLayout.GetTextHeight(TextArea(room.GetWidth()).Width()));
    view.SetHeight(textHeight + 2 * MarginY + kHeightAllowance + glow);
  }
  if (view.GetAutoSize() || (view.GetAutoWidth() && !view.GetAutoHeight())) {
    // The last character's ink may reach past its advance.
    ApplyStyle();
    view.SetWidth(std::max(MeasureWidth(), mLayout.MeasureInkRight()) + 2 * MarginX - RightInset + glow);
  }
  view.Redraw();
}

gfx::Font CTextObject::GetFont() const { return UiFont(FontSize, FontKey ? &*FontKey : nullptr); }

INT32 CTextObject::MeasureWidth() const { return TextMeasureWidth(GetText(), GetFont()); }

int CTextObject::CountLines() {
  ApplyStyle();
  return mLayout.CountLines(TextArea(GetView()->GetWidth()).Width());
}

const CTextLayout& CTextObject::GetLayout() {
  ApplyStyle();
  mLayout.Arrange(GetText().empty() ? TextArea(GetView()->GetWidth()) : AlignedArea());
  return mLayout;
}

void CTextObject::Draw(COffscreenSurface& surface) {
  if (GetText().empty() && !CaretShown) return;
  const CView& view = *GetView();
  const CTextLayout& layout = GetLayout();
  gfx::Canvas& canvas = surface.Canvas();
  if (view.GetBoxGlow()) DrawGlow(canvas);
  const gfx::Paint paint{.Ink = view.GetForegroundColor(), .Blur = {BlurRadius, view.GetBlurStyle()}};
  layout.Draw(canvas, paint);
  if (CaretShown) layout.DrawCaret(canvas, CaretIndex, paint);
}

void CTextObject::DrawGlow(gfx::Canvas& canvas) const {
  const INT32 reach = GlowMargin - 2;
  const gfx::SavedCanvas saved(canvas);
  canvas.Translate(static_cast<float>(reach), static_cast<float>(reach));
  mLayout.Draw(canvas, {.Ink = GlowColor, .Blur = {reach}});
}

float CTextObject::LineHeight() const { return static_cast<float>(GetFont().Size) * LineSpacing + LineGap; }

TEXT_LAYOUT_MODE CTextObject::LayoutMode() const {
  if (MultiLine) return WordWrap ? TEXT_LAYOUT_WRAP_WORDS : TEXT_LAYOUT_WRAP_CHARS;
  return WordWrap ? TEXT_LAYOUT_SINGLE_WORD : TEXT_LAYOUT_SINGLE_CHARS;
}

void CTextObject::ApplyStyle() {
  mLayout.SetStyle(GetFont(), LayoutMode(), LineHeight());
  mLayout.SetEllipsis(Ellipsis && !MultiLine);
}

gfx::Rect CTextObject::TextArea(INT32 viewWidth) const {
  return gfx::Rect::From(gfx::IntRect::FromSize(OffsetX + MarginX, MarginY, viewWidth - 2 * MarginX - RightInset,
                                                GetView()->GetHeight() - 2 * MarginY));
}

gfx::Rect CTextObject::AlignedArea() const {
  const INT32 viewWidth = GetView()->GetWidth();
  gfx::Rect area = TextArea(viewWidth);

  if (VAlign != TEXT_ALIGN_TOP) {
    float height = mLayout.GetTextHeight(area.Width());
    // Lines that are never drawn must not push the only one out of sight.
    if (!MultiLine && height > area.Height()) height = LineHeight();
    area.Top += (area.Height() - height) / (VAlign == TEXT_ALIGN_MIDDLE ? 2 : 1);
  }

  const INT32 middle = viewWidth / 2;
  if (HAlign == TEXT_ALIGN_CENTER) area.Left = static_cast<float>(middle) - static_cast<float>(MeasureWidth()) / 2;
  if (HAlign == TEXT_ALIGN_RIGHT) area.Left = static_cast<float>(viewWidth - MeasureWidth());
  return area;
}
