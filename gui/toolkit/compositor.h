#pragma once

#include "gui/toolkit/view.h"

// Puts a tree's surfaces together in one bitmap.
class Compositor {
 public:
  // Paints `area` of the screen anew. Black shows where no view does.
  static void Composite(CView& screenView, gfx::Bitmap& screen, const gfx::IntRect& area);

 private:
  // `bounds` is the part of the screen that the target stands for.
  Compositor(gfx::Bitmap& target, const gfx::IntRect& bounds, const gfx::IntRect& area);

  bool Shows(const CView& view) const;
  const CView* FindCover(const CView& view) const;
  void Paint(CView& view, unsigned parentAlpha, bool rotated);
  void PaintContent(CView& view, UINT8 alpha, bool rotated);
  static void Flatten(CView& view);

  gfx::Canvas mCanvas;
  gfx::IntRect mBounds;
  gfx::IntRect mArea;
  // The topmost view that hides all of the area. Pages lie over each other, so this spares most of the work.
  const CView* mCover = nullptr;
};
