#pragma once

#include <optional>

#include "gui/toolkit/view.h"

// Puts a tree's surfaces together in one bitmap.
class Compositor {
 public:
  // Paints `area` of the screen anew. Black shows where no view does. A divisible area is painted in parts when an
  // opaque view hides much of it: what lies under that view is then left out. An area in which a view blurs what lies
  // behind it is not divisible, since the blur reads beyond each part.
  static void Composite(CView& screenView, gfx::Bitmap& screen, const gfx::IntRect& area, bool divisible = false);

 private:
  // `bounds` is the part of the screen that the target stands for.
  Compositor(gfx::Bitmap& target, const gfx::IntRect& bounds, const gfx::IntRect& area);

  // `unblurred`: no view blurs what lies behind it.
  static void CompositeArea(CView& screenView, gfx::Bitmap& screen, const gfx::IntRect& area, bool divisible,
                            bool unblurred);

  // Where the view hides what lies under it, on the screen.
  static gfx::IntRect OpaqueOnScreen(const CView& view);
  bool Shows(const CView& view) const;
  const CView* FindCover(const CView& view) const;
  // Makes `largest` the largest part of the area that one view above the cover hides, when that is larger. `clip` is
  // where the view's ancestors let it show.
  void FindLargestHidden(const CView& view, gfx::IntRect clip, gfx::IntRect& largest) const;
  void Paint(CView& view, unsigned parentAlpha, bool rotated);
  void PaintContent(CView& view, UINT8 alpha, bool rotated);
  // Those that lie wholly above or below the target are left out without a look.
  void PaintChildren(const CView& view, UINT8 alpha, bool rotated);
  static void Flatten(CView& view);
  void DrawSurface(const CView& view, UINT8 alpha, const gfx::ColorMatrix* filter, bool rotated);
  void FillPlain();

  gfx::Canvas mCanvas;
  gfx::IntRect mBounds;
  gfx::IntRect mArea;
  // The area in the target's pixels.
  gfx::IntRect mTargetArea;
  // All of the area is this opaque pixel, not yet filled in: a plain backdrop and the plain layers over it are filled
  // once, when something else is drawn or the area is done.
  std::optional<gfx::Pixel> mPlain;
  // The topmost view that hides all of the area. Pages lie over each other, so this spares most of the work.
  const CView* mCover = nullptr;
  // A view that blurs what lies behind it changes the whole area wherever it is. Without one, a view whose tree lies
  // wholly beside the area has nothing for it.
  bool mLeavesOutBeside = false;
};
