#pragma once

#include "gui/pages/model/page_template.h"

namespace item {

struct Place {
  INT32 X, Y, Width, Height;
};

inline constexpr INT32 kPanelHeadingHeight = 34;

// A surface with a heading, for other items to lie on.
Item Panel(const Place& place, Caption heading);

}  // namespace item
