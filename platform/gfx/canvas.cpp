/*
 * Keeps a canvas's transform and clip, with a stack of saved states. A clip is a rectangle, joined
 * by a coverage mask once a shape does not follow the pixel grid. Masks pile up beside the states,
 * which record just their number.
 */
#include "platform/gfx/canvas.h"

#include "platform/gfx/outline.h"

namespace gfx {

void Canvas::Save() { mSaved.push_back(mState); }

void Canvas::Restore() {
  if (mSaved.empty()) return;
  mState = mSaved.back();
  mSaved.pop_back();
  // Drops the masks added since the matching Save, so the last one left is again the one in force.
  mClipMasks.resize(mState.ClipMaskCount);
}

// The new step applies before the earlier ones: Translate(10, 0) and then Scale(2, 2) take x = 3
// to 16.
void Canvas::Translate(float dx, float dy) { mState.Transform = mState.Transform * Matrix::Translation(dx, dy); }

void Canvas::Scale(float sx, float sy) { mState.Transform = mState.Transform * Matrix::Scaling(sx, sy); }

void Canvas::Rotate(float degrees, Point pivot) {
  mState.Transform = mState.Transform * Matrix::Rotation(degrees, pivot);
}

void Canvas::ClipRect(const IntRect& rect) {
  const Rect r = Rect::From(rect);
  if (rect.IsEmpty()) {
    mState.Clip = {};
  } else if (mState.Transform.KeepsAxes()) {
    // An upright rectangle is rounded to whole pixels and needs no mask.
    mState.Clip = mState.Clip.Intersection(mState.Transform.MapBounds(r).Rounded());
  } else {
    const Point corners[] = {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
    ClipPolygon(corners);
  }
}

void Canvas::ClipPolygon(std::span<const Point> corners) {
  Outline outline(mState.Transform);
  outline.AddPolygon(corners);
  Mask mask = outline.ToMask(ClipBounds(), true);
  const IntRect area = mask.Area();
  // The smaller coverage wins, so the new mask includes the outer one: 200 over 90 gives 90. The
  // outer mask stays in the vector for Restore.
  if (const Mask* outer = ClipMask()) {
    for (int y = area.Top; y < area.Bottom; ++y) {
      uint8_t* row = mask.At(area.Left, y);
      std::transform(row, row + area.Width(), outer->At(area.Left, y), row,
                     [](uint8_t a, uint8_t b) { return std::min(a, b); });
    }
  }
  mClipMasks.push_back(std::move(mask));
  mState.ClipMaskCount = mClipMasks.size();
  mState.Clip = area;
}

}  // namespace gfx
