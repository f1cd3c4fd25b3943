#pragma once

#include <optional>

#include "gui/toolkit/text/text_layout.h"
#include "gui/toolkit/ui_object.h"

enum TEXT_HALIGN : UINT8 { TEXT_ALIGN_LEFT, TEXT_ALIGN_CENTER, TEXT_ALIGN_RIGHT };
enum TEXT_VALIGN : UINT8 { TEXT_ALIGN_TOP, TEXT_ALIGN_MIDDLE, TEXT_ALIGN_BOTTOM };

// The one way to show text. It takes its colour from its view's ForegroundColor, and glows with the view's BoxGlow.
// After changing a field, call Refresh, or the view's Redraw when the size is to stay.
class CTextObject final : public CUiObject {
 public:
  explicit CTextObject(CView* parent);

  // Copies the text, which may hold colour escapes, then refreshes.
  void SetText(std::u16string_view text);
  // Without its escapes.
  const std::u16string& GetText() const { return mLayout.PlainText(); }
  // Sizes the view to the text as its AutoSize, AutoHeight or AutoWidth asks, and has it drawn again.
  void Refresh();

  gfx::Font GetFont() const;
  // The width of the whole text on one line.
  INT32 MeasureWidth() const;
  // How many lines the text takes at the view's width, shown or not.
  int CountLines();
  // The lines as they would be drawn now.
  const CTextLayout& GetLayout();

  CTextObject* AsText() override { return this; }
  void Draw(COffscreenSurface& surface) override;

  std::optional<EFI_GUID> FontKey;
  INT32 FontSize = 18;
  // A line advances by FontSize x LineSpacing + LineGap.
  float LineSpacing = 1;
  float LineGap = 4;
  bool MultiLine = true;
  bool WordWrap = true;
  // A single line that is too long ends in an ellipsis, rather than in part of a character.
  bool Ellipsis = false;

  // Centre and right go by the width of the whole text on one line.
  TEXT_HALIGN HAlign = TEXT_ALIGN_LEFT;
  TEXT_VALIGN VAlign = TEXT_ALIGN_MIDDLE;
  INT32 MarginX = 0;
  INT32 MarginY = 0;
  INT32 OffsetX = 0;
  INT32 RightInset = 0;

  // In the view's BlurStyle; 0 draws sharp.
  INT32 BlurRadius = 0;
  INT32 GlowMargin = 4;
  gfx::Color GlowColor = gfx::kBlack;

  // Shown only with WordWrap.
  bool CaretShown = false;
  size_t CaretIndex = 0;

 private:
  float LineHeight() const;
  TEXT_LAYOUT_MODE LayoutMode() const;
  void ApplyStyle();
  gfx::Rect TextArea(INT32 viewWidth) const;
  gfx::Rect AlignedArea() const;
  void DrawGlow(gfx::Canvas& canvas) const;

  CTextLayout mLayout;
};
