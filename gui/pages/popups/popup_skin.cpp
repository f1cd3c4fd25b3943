#include "gui/pages/popups/popup_skin.h"

namespace item {
namespace {

using namespace skin;

constexpr auto kFrame = Style(kFullScreen);
constexpr auto kDim = Style(kFullScreen, Fill(theme::kBackdrop), ATTR_ALPHA(46));
constexpr auto kBand = Style(ATTR_X(0), ATTR_WIDTH(1024), Fill(theme::kBand));
constexpr auto kBandEdge = Style(ATTR_X(0), Size(1024, 2), Fill(theme::kAccent));

}  // namespace

Item BandPopup(INT32 bandHeight, Items contents, INT32 bandTop) {
  contents.insert(contents.begin(), {
                                        Image(kDim),
                                        Image(kBand).With(ATTR_Y(bandTop)).With(ATTR_HEIGHT(bandHeight)),
                                        Image(kBandEdge).With(ATTR_Y(bandTop)),
                                    });
  return Popup(kFrame, std::move(contents));
}

}  // namespace item
