#include "gui/toolkit/line_decoration.h"

namespace {

using Mode = CLineDecoration::Mode;

gfx::RadialGradient GlowOf(Mode mode, INT32 width, INT32 height, gfx::Color color) {
  const auto glow = [height](INT32 x, INT32 radius, gfx::Color edge) {
    return gfx::RadialGradient{gfx::PixelPoint(x, height / 2), static_cast<float>(radius), edge};
  };
  switch (mode) {
    case Mode::GlowFromRight: return glow(width, width, gfx::kTransparent);
    case Mode::GlowFromLeft: return glow(0, width, color & ~gfx::kBlack);
    case Mode::GlowFromMiddle: return glow(width / 2, width / 2, gfx::kTransparent);
    default: return {};
  }
}

}  // namespace

CLineDecoration::CLineDecoration(CView* parent, Mode mode, bool vertical)
    : CUiObject(parent), mMode(mode), mVertical(vertical) {
  GetView()->SetHasContent(true);
}

void CLineDecoration::Draw(COffscreenSurface& surface) {
  const INT32 width = GetView()->GetWidth();
  const INT32 height = GetView()->GetHeight();
  const gfx::Color color = GetView()->GetForegroundColor();
  gfx::IntRect line{0, 0, width, height};
  if (mMode == Mode::FarEdge) (mVertical ? line.Left : line.Top) = (mVertical ? width : height) - 1;
  surface.Canvas().FillRect(gfx::Rect::From(line), {.Ink = color, .Gradient = GlowOf(mMode, width, height, color)});
}
