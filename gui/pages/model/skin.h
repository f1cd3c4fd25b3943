// How a page says what its items look like, in pixels of the 1024 x 768 layout:
//
//   constexpr auto kHelpLine = Style(At(50, 514), Width(777), Font(theme::kFontHelp), Ink(theme::kText));
//
// A style is made of other styles and of single attributes; of two values for one attribute the later holds. It is
// also its own key: PageNodeFindByKey(page, kHelpLine) finds the item that wears it.
#pragma once

#include <array>

#include "gui/pages/model/theme.h"
#include "gui/toolkit/attributes.h"

using SKIN_STYLE_ROW = WIDGET_ATTRIBUTE;

template <size_t Count>
using SkinStyle = std::array<SKIN_STYLE_ROW, Count>;

// Names a style, which must outlive it. A style that several files share must be `inline constexpr`.
class StyleKey {
 public:
  constexpr StyleKey() = default;
  template <size_t Count>
  constexpr StyleKey(const SkinStyle<Count>& style) : mRows(style) {}
  template <size_t Count>
  StyleKey(const SkinStyle<Count>&&) = delete;

  std::span<const SKIN_STYLE_ROW> Rows() const { return mRows; }
  bool operator==(const StyleKey& other) const { return mRows.data() == other.mRows.data(); }

 private:
  std::span<const SKIN_STYLE_ROW> mRows;
};

namespace skin {

constexpr SkinStyle<1> RowsOf(const SKIN_STYLE_ROW& row) { return {row}; }

template <size_t Count>
constexpr SkinStyle<Count> RowsOf(const SkinStyle<Count>& style) {
  return style;
}

template <typename... Pieces>
constexpr auto Style(const Pieces&... pieces) {
  SkinStyle<(std::tuple_size_v<decltype(RowsOf(pieces))> + ...)> style;
  size_t count = 0;
  const auto append = [&](const auto& rows) {
    for (const SKIN_STYLE_ROW& row : rows) style[count++] = row;
  };
  (append(RowsOf(pieces)), ...);
  return style;
}

// Place.
constexpr auto At(INT32 x, INT32 y) { return Style(ATTR_X(x), ATTR_Y(y)); }
constexpr auto Size(INT32 width, INT32 height) { return Style(ATTR_WIDTH(width), ATTR_HEIGHT(height)); }
constexpr auto Width(INT32 width) { return Style(ATTR_WIDTH(width), ATTR_AUTO_HEIGHT(true)); }  // as high as it needs
constexpr auto Margins(INT32 x, INT32 y) { return Style(ATTR_MARGIN_X(x), ATTR_MARGIN_Y(y)); }
inline constexpr auto kFullScreen = Style(At(0, 0), Size(1024, 768));

// Where a row puts its first child, and the room between the others.
constexpr auto Indent(INT32 x, INT32 y) { return Style(ATTR_LAYOUT_VALUE_1(x), ATTR_LAYOUT_VALUE_2(y)); }
constexpr auto Gaps(INT32 x, INT32 y) { return Style(ATTR_LAYOUT_VALUE_3(x), ATTR_LAYOUT_VALUE_4(y)); }

// Text.
constexpr auto Font(INT32 size) { return ATTR_FONT_SIZE(size); }
constexpr auto Ink(gfx::Color color) { return ATTR_TEXT_COLOR(color); }
constexpr auto FocusInk(gfx::Color color) {
  return Style(ATTR_FOCUS_TEXT_COLOR(color), ATTR_HOVER_FOCUS_TEXT_COLOR(color));
}
constexpr auto HoverInk(gfx::Color color) { return ATTR_HOVER_TEXT_COLOR(color); }
constexpr auto InactiveInk(gfx::Color color) { return ATTR_INACTIVE_TEXT_COLOR(color); }
inline constexpr auto kCentered = ATTR_TEXT_HORIZONTAL_ALIGN(1);
inline constexpr auto kFlushRight = ATTR_TEXT_HORIZONTAL_ALIGN(2);
inline constexpr auto kMiddle = ATTR_TEXT_VERTICAL_ALIGN(1);
// Edit boxes and one-of fields read the horizontal attribute as the vertical one.
inline constexpr auto kFieldMiddle = ATTR_TEXT_HORIZONTAL_ALIGN(1);

// Background.
constexpr auto Fill(gfx::Color color) { return ATTR_BACKGROUND_COLOR(color); }
constexpr auto FocusFill(gfx::Color color) {
  return Style(ATTR_FOCUS_BACKGROUND_COLOR(color), ATTR_HOVER_FOCUS_BACKGROUND_COLOR(color));
}
constexpr auto HoverFill(gfx::Color color) { return ATTR_HOVER_BACKGROUND_COLOR(color); }
constexpr auto Picture(UINT16 image) { return ATTR_IMAGE_ID(image); }

// The box behind a button or a field, in each state.
constexpr auto Border(gfx::Color normal, gfx::Color focused, gfx::Color hovered, gfx::Color inactive) {
  return Style(ATTR_BOX_BORDER(true), ATTR_BOX_BORDER_COLOR(normal), ATTR_FOCUS_BOX_BORDER_COLOR(focused),
               ATTR_HOVER_FOCUS_BOX_BORDER_COLOR(focused), ATTR_HOVER_BOX_BORDER_COLOR(hovered),
               ATTR_INACTIVE_BOX_BORDER_COLOR(inactive));
}
constexpr auto BoxFill(gfx::Color normal, gfx::Color focused) {
  return Style(ATTR_BOX_FILL(true), ATTR_BOX_FILL_COLOR(normal), ATTR_HOVER_BOX_FILL_COLOR(normal),
               ATTR_INACTIVE_BOX_FILL_COLOR(normal), ATTR_FOCUS_BOX_FILL_COLOR(focused),
               ATTR_HOVER_FOCUS_BOX_FILL_COLOR(focused));
}

// The looks that all pages share. Each wants a place added.

inline constexpr auto kBodyText = Style(Font(theme::kFontBody), Ink(theme::kText), InactiveInk(theme::kTextInactive));

inline constexpr auto kPushButton =
    Style(kBodyText, kCentered, kMiddle, FocusInk(theme::kTextOnAccent), HoverInk(theme::kAccent),
          Border(theme::kText, theme::kAccentStrong, theme::kAccentStrong, theme::kTextInactive),
          BoxFill(theme::kClear, theme::kAccentStrong));

inline constexpr auto kEntryField =
    Style(kBodyText, FocusInk(theme::kText), HoverInk(theme::kText), kFieldMiddle, ATTR_TEXT_X(10),
          Border(theme::kText, theme::kAccentStrong, theme::kAccentStrong, theme::kTextInactive),
          BoxFill(theme::kField, theme::kField));

// The rows of a list, on its own or dropped down from a one-of field.
inline constexpr auto kListRows =
    Style(ATTR_LIST_TEXT_COLOR(theme::kText), ATTR_LIST_FOCUS_TEXT_COLOR(theme::kText),
          ATTR_LIST_HOVER_TEXT_COLOR(theme::kText), ATTR_OPTION_BACKGROUND_COLOR(theme::kClear),
          ATTR_OPTION_FOCUS_BACKGROUND_COLOR(theme::kAccentMedium),
          ATTR_OPTION_HOVER_FOCUS_BACKGROUND_COLOR(theme::kAccentMedium),
          ATTR_OPTION_HOVER_BACKGROUND_COLOR(theme::kAccentSoft));

}  // namespace skin
