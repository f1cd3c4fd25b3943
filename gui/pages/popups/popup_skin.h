// What the pop-ups have in common: a band across the dimmed page.
#pragma once

#include "gui/pages/model/page_template.h"

namespace skin {

inline constexpr INT32 kBandTop = 229;

inline constexpr auto kPopupTitle = Style(Font(theme::kFontTitle), Ink(theme::kText));
inline constexpr auto kPopupRule = Style(Size(512, 10), Ink(theme::kRule));
inline constexpr auto kPopupButton = Style(kPushButton, Size(130, 35));
inline constexpr auto kPopupList = Style(kBodyText, kListRows, ATTR_LIST_AUTO_SIZE(false), ATTR_BOX_GLOW(false));

}  // namespace skin

namespace item {

// A pop-up's root with its band. The contents' places count from the corner of the screen.
Item BandPopup(INT32 bandHeight, Items contents, INT32 bandTop = skin::kBandTop);

}  // namespace item
