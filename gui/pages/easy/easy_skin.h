// What the easy page's panels have in common. Their plates are drawn by kImageEasyPanels.
#pragma once

#include "gui/pages/model/skin.h"

namespace skin::easy {

inline constexpr auto kHeading = Style(ATTR_HEIGHT(22), Font(theme::kFontHeading), Ink(theme::kAccent));
inline constexpr auto kValue = Style(Font(theme::kFontSmall), Ink(theme::kText));
inline constexpr auto kHint = Style(kValue, Ink(theme::kTextMuted));
// Its box lies 3 pixels inside its place.
inline constexpr auto kButton =
    Style(kPushButton, Font(theme::kFontHelp), BoxFill(theme::kField, theme::kAccentStrong),
          Border(theme::kOutline, theme::kAccentStrong, theme::kAccentStrong, theme::kOutlineInactive));

}  // namespace skin::easy
