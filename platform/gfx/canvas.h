#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/mask.h"
#include "platform/gfx/paint.h"
#include "platform/gfx/typeface.h"

namespace gfx {

class Outline;

// Draws over what a bitmap holds. It is cheap to make one for each job.
class Canvas {
 public:
  // The bitmap is borrowed. It may be allocated anew between two drawing calls.
  explicit Canvas(Bitmap& target) : mTarget(target) {}

  Bitmap& Target() { return mTarget; }

  // The transform and the clip.
  void Save();
  void Restore();

  void Translate(float dx, float dy);
  void Scale(float sx, float sy);
  // Clockwise.
  void Rotate(float degrees, Point pivot);

  void ClipRect(const IntRect& rect);
  void ClipPolygon(std::span<const Point> corners);
  // In the bitmap's pixels: nothing outside it can change.
  IntRect ClipBounds() const { return mState.Clip.Intersection(mTarget.Bounds()); }

  // Everything inside the clip.
  void Fill(Color color);
  void FillRect(const IntRect& rect, Color color) { FillRect(Rect::From(rect), {.Ink = color}); }
  void FillRect(const Rect& rect, const Paint& paint) { FillRoundRect(rect, 0, paint); }
  void FillRoundRect(const Rect& rect, float radius, const Paint& paint);
  // Strokes are centred on the shape's edge.
  void StrokeRect(const Rect& rect, const Paint& paint) { StrokeRoundRect(rect, 0, paint); }
  void StrokeRoundRect(const Rect& rect, float radius, const Paint& paint);
  // A hairline from (x, 0) to (x, h) without anti-aliasing is column x, rows 0 to h - 1.
  void DrawLine(Point from, Point to, const Paint& paint);
  void DrawPolyline(std::span<const Point> points, const Paint& paint);

  // Pixel for pixel, with the top left corner at (x, y).
  void DrawBitmap(const Bitmap& bitmap, int x, int y, const Blending& blending = {});
  void DrawBitmapPart(const Bitmap& bitmap, const IntRect& part, int x, int y, const Blending& blending = {});
  void DrawBitmapScaled(const Bitmap& bitmap, const IntRect& destination, const Blending& blending = {});

  // One line, starting at `pen` on its baseline.
  void DrawText(std::u16string_view text, Point pen, const Font& font, const Paint& paint);
  // One glyph of a font, with its pen on the baseline.
  void DrawGlyph(const Glyph& glyph, Point pen, const Paint& paint);

 private:
  static constexpr int kFar = 1 << 24;

  struct State {
    Matrix Transform;
    IntRect Clip = {-kFar, -kFar, kFar, kFar};
    // How many of mClipMasks are in force. The last one includes those before it.
    size_t ClipMaskCount = 0;
  };

  const Mask* ClipMask() const { return mState.ClipMaskCount ? &mClipMasks.back() : nullptr; }
  float StrokeWidth(const Paint& paint) const;
  Matrix StrokeTransform(const Paint& paint) const;
  void FillArea(const IntRect& area, const Paint& paint);
  void FillOutline(const Outline& outline, const Paint& paint);
  void FillMask(const Mask& mask, int dx, int dy, const Paint& paint);
  void DrawGlyph(const Mask& shape, Point pen, const Paint& paint);
  void DrawUnscaled(const Bitmap& bitmap, const IntRect& part, int dx, int dy, const Blending& blending);
  void DrawMapped(const Bitmap& bitmap, const IntRect& part, const Matrix& toTarget, const Blending& blending);

  Bitmap& mTarget;
  State mState;
  std::vector<State> mSaved;
  std::vector<Mask> mClipMasks;
};

// Puts the canvas's transform and clip back at the end of its scope.
class SavedCanvas {
 public:
  explicit SavedCanvas(Canvas& canvas) : mCanvas(canvas) { canvas.Save(); }
  SavedCanvas(const SavedCanvas&) = delete;
  SavedCanvas& operator=(const SavedCanvas&) = delete;
  ~SavedCanvas() { mCanvas.Restore(); }

 private:
  Canvas& mCanvas;
};

}  // namespace gfx
