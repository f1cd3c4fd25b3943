// The top and bottom bars, as the advanced and the easy page share them.
#pragma once

#include "gui/pages/model/page_template.h"
#include "gui/pages/model/setup_layer.h"

namespace skin {

// A button of a bar, as wide as its caption.
inline constexpr auto kBarButton =
    Style(Size(120, 24), ATTR_BUTTON_WIDTH(200), ATTR_VALUE_AUTO_SIZE(true), Font(theme::kFontHelp), Ink(theme::kText),
          HoverInk(theme::kAccent), FocusInk(theme::kText), Fill(theme::kClear), FocusFill(theme::kAccentMedium));

// An icon before the caption, lit under the pointer.
constexpr auto Icon(UINT16 image, UINT16 litImage) {
  return Style(ATTR_ICON_PLACEMENT(1), ATTR_ICON_SIZE(18), ATTR_ICON_ID(image), ATTR_FOCUS_ICON_ID(image),
               ATTR_HOVER_FOCUS_ICON_ID(image), ATTR_HOVER_ICON_ID(litImage));
}

}  // namespace skin

// Near the screen's edge a tooltip moves in, or stays away.
enum class AtEdge { MoveIn, Omit };

void TooltipShow(UINT16 text, AtEdge atEdge = AtEdge::Omit);

namespace item {

// A button after whose pop-up the focus comes back to it.
Item BarButton(StyleKey style, UINT16 caption, void (*onActivate)());
Item WithTooltip(Item button, UINT16 text, AtEdge atEdge = AtEdge::Omit);

// The backdrop, the page's own panels over it, the board's mark, the title with the page's own name and the version
// line.
Item Backdrop(UINT16 panelsImage, UINT16 title);
// The clock, the language button and the page's own buttons.
Item TopBar(Items buttons);
// The page's own buttons, then "Search on FAQ".
Item BottomBar(Items buttons);
// What that button shows. It goes last among the root's children.
Item FaqPanel();

}  // namespace item
