#include "gui/pages/panel.h"

namespace item {
namespace {

using namespace skin;

constexpr auto kBody = Style(Fill(theme::kPanel));
constexpr auto kHead = Style(At(0, 0), ATTR_HEIGHT(kPanelHeadingHeight), Fill(theme::kPanelDeep));
constexpr auto kTopEdge = Style(At(0, 0), ATTR_HEIGHT(1), Fill(theme::kAccentMedium));
constexpr auto kRule = Style(At(0, kPanelHeadingHeight - 1), ATTR_HEIGHT(1), Fill(theme::kOutlineInactive));
constexpr auto kHeading =
    Style(At(16, 0), ATTR_HEIGHT(kPanelHeadingHeight), kMiddle, Font(theme::kFontHeading), Ink(theme::kAccent));

}  // namespace

Item Panel(const Place& place, Caption heading) {
  const WIDGET_ATTRIBUTE width = ATTR_WIDTH(place.Width);
  const Items parts = {Image(kHead).With(width), Image(kTopEdge).With(width), Image(kRule).With(width),
                       Label(kHeading, std::move(heading)).With(ATTR_WIDTH(place.Width - 32))};
  return Group(kBody, parts).With(ATTR_X(place.X)).With(ATTR_Y(place.Y)).With(width).With(ATTR_HEIGHT(place.Height));
}

}  // namespace item
