#pragma once

#include "gui/pages/popups/popup_skin.h"

namespace skin {

// A list that lies on a panel, without a box of its own.
inline constexpr auto kOpenList = Style(kPopupList, ATTR_BOX_FILL(false), ATTR_BOX_BORDER(false));

}  // namespace skin

namespace item {

struct Place {
  INT32 X, Y, Width, Height;
};

inline constexpr INT32 kPanelHeadingHeight = 34;

// A surface with a heading, for other items to lie on.
Item Panel(const Place& place, Caption heading);

}  // namespace item
