#include "gui/toolkit/compositor.h"

#include "gui/toolkit/box_blur.h"

Compositor::Compositor(gfx::Bitmap& target, const gfx::IntRect& bounds, const gfx::IntRect& area)
    : mCanvas(target), mBounds(bounds), mArea(area) {
  mCanvas.Translate(static_cast<float>(-bounds.Left), static_cast<float>(-bounds.Top));
  mCanvas.ClipRect(area);
}

void Compositor::Composite(CView& screenView, gfx::Bitmap& screen, const gfx::IntRect& area) {
  Compositor compositor(screen, screen.Bounds(), area);
  compositor.mCover = compositor.FindCover(screenView);
  if (!compositor.mCover) compositor.mCanvas.Fill(gfx::kBlack);
  compositor.Paint(screenView, gfx::kOpaque, false);
}

bool Compositor::Shows(const CView& view) const {
  return view.mVisible && view.mAlpha != 0 && view.GetScreenRect().Overlaps(mBounds);
}

const CView* Compositor::FindCover(const CView& view) const {
  if (!Shows(view) || view.mAlpha != gfx::kOpaque || view.mRotation != 0 || view.mCacheAsBitmap) return nullptr;
  const bool spansArea = view.GetScreenRect().Intersection(mArea) == mArea;
  if (view.mClipChildren && !spansArea) return nullptr;
  for (const CView* child = view.mLastChild; child; child = child->mPrevSibling) {
    if (const CView* cover = FindCover(*child)) return cover;
  }
  return spansArea && view.mSurface.IsOpaque() && !view.mColorMatrixEnabled ? &view : nullptr;
}

// Below a rotated view, screen rectangles no longer tell where a view lands, so nothing is skipped by them.
void Compositor::Paint(CView& view, unsigned parentAlpha, bool rotated) {
  if (!Shows(view)) return;
  if (view.mBlurBehind && !mCover) BlurSurfaceBox(mCanvas.Target());
  if (mCover == &view) mCover = nullptr;
  if (mCover && !mCover->IsInside(view)) return;
  if (view.mClipChildren && !rotated && !view.GetScreenRect().Overlaps(mArea)) return;

  const UINT8 alpha = gfx::MultiplyAlpha(parentAlpha, view.mAlpha);
  if (!view.mClipChildren && view.mRotation == 0) {
    PaintContent(view, alpha, rotated);
    return;
  }
  const gfx::SavedCanvas saved(mCanvas);
  if (view.mClipChildren) mCanvas.ClipRect(view.GetScreenRect());
  if (view.mRotation != 0) mCanvas.Rotate(static_cast<float>(view.mRotation), view.ScreenPivot());
  PaintContent(view, alpha, rotated || view.mRotation != 0);
}

void Compositor::PaintContent(CView& view, UINT8 alpha, bool rotated) {
  const bool inArea = rotated || view.GetScreenRect().Overlaps(mArea);
  if (view.mCacheAsBitmap) {
    if (!inArea) return;
    if (!view.mFlatValid) Flatten(view);
    mCanvas.DrawBitmap(view.mFlattened, view.mScreenX, view.mScreenY, {.Alpha = alpha});
    return;
  }
  if (inArea && !mCover) {
    const gfx::ColorMatrix* filter = view.mColorMatrixEnabled ? view.mColorMatrix.get() : nullptr;
    view.mSurface.DrawOn(mCanvas, view.mScreenX, view.mScreenY, {.Alpha = alpha, .Filter = filter});
  }
  for (CView& child : view.Children()) Paint(child, alpha, rotated);
}

void Compositor::Flatten(CView& view) {
  if (!view.mFlattened.Allocate(view.mWidth, view.mHeight)) return;
  Compositor flat(view.mFlattened, view.GetScreenRect(), view.GetScreenRect());
  view.mSurface.DrawOn(flat.mCanvas, view.mScreenX, view.mScreenY, {});
  for (CView& child : view.Children()) flat.Paint(child, gfx::kOpaque, false);
  view.mFlatValid = true;
}
