#include "gui/toolkit/compositor.h"

#include <utility>

#include "gui/toolkit/box_blur.h"
#include "platform/gfx/pixel_rows.h"

Compositor::Compositor(gfx::Bitmap& target, const gfx::IntRect& bounds, const gfx::IntRect& area)
    : mCanvas(target), mBounds(bounds), mArea(area) {
  mCanvas.Translate(static_cast<float>(-bounds.Left), static_cast<float>(-bounds.Top));
  mCanvas.ClipRect(area);
  mTargetArea = mCanvas.ClipBounds();
}

namespace {

// A part hidden by less than this share of the area, or smaller than this, is not worth another walk of the tree.
constexpr INT64 kLeastHiddenShare = 4;
constexpr INT64 kLeastHiddenArea = 64 * 64;
// A smaller area, a row or a line of text, is painted whole for less than the search for such a part costs.
constexpr INT64 kLeastDivisibleArea = 256 * 256;

}  // namespace

void Compositor::Composite(CView& screenView, gfx::Bitmap& screen, const gfx::IntRect& area, bool divisible) {
  CompositeArea(screenView, screen, area, divisible, divisible);
}

void Compositor::CompositeArea(CView& screenView, gfx::Bitmap& screen, const gfx::IntRect& area, bool divisible,
                               bool unblurred) {
  Compositor compositor(screen, screen.Bounds(), area);
  compositor.mLeavesOutBeside = unblurred;
  compositor.mCover = compositor.FindCover(screenView);
  if (divisible && area.Area() >= kLeastDivisibleArea) {
    gfx::IntRect hidden;
    compositor.FindLargestHidden(screenView, area, hidden);
    if (hidden.Area() >= kLeastHiddenArea && hidden.Area() * kLeastHiddenShare >= area.Area()) {
      // The hidden part finds that view as its cover, and a view above it may hide much of it again. The bands
      // above, below and beside it are painted as before.
      CompositeArea(screenView, screen, hidden, hidden != area, unblurred);
      const gfx::IntRect bands[] = {
          {area.Left, area.Top, area.Right, hidden.Top},
          {area.Left, hidden.Bottom, area.Right, area.Bottom},
          {area.Left, hidden.Top, hidden.Left, hidden.Bottom},
          {hidden.Right, hidden.Top, area.Right, hidden.Bottom},
      };
      for (const gfx::IntRect& band : bands) {
        if (!band.IsEmpty()) CompositeArea(screenView, screen, band, false, unblurred);
      }
      return;
    }
  }
  if (!compositor.mCover) compositor.mPlain = gfx::kBlack;
  compositor.Paint(screenView, gfx::kOpaque, false);
  compositor.FillPlain();
}

gfx::IntRect Compositor::OpaqueOnScreen(const CView& view) {
  if (view.mColorMatrixEnabled) return {};
  return view.mSurface.OpaqueArea().Moved(view.mScreenX, view.mScreenY).Intersection(view.HeldScreenRect());
}

bool Compositor::Shows(const CView& view) const {
  return view.mVisible && view.mAlpha != 0 && view.HeldScreenRect().Overlaps(mBounds);
}

const CView* Compositor::FindCover(const CView& view) const {
  if (!Shows(view) || view.mAlpha != gfx::kOpaque || view.mRotation != 0 || view.mCacheAsBitmap) return nullptr;
  if (view.SubtreeArea().Intersection(mArea) != mArea) return nullptr;
  const bool spansArea = view.HeldScreenRect().Intersection(mArea) == mArea;
  if (view.mClipChildren && !spansArea) return nullptr;
  const CView::ChildSpan children = view.ChildrenMeetingRows(mBounds.Top, mBounds.Bottom);
  for (const CView* child = children.Last; child; child = children.Previous(*child)) {
    if (const CView* cover = FindCover(*child)) return cover;
  }
  return OpaqueOnScreen(view).Intersection(mArea) == mArea ? &view : nullptr;
}

void Compositor::FindLargestHidden(const CView& view, gfx::IntRect clip, gfx::IntRect& largest) const {
  if (!Shows(view) || view.mAlpha != gfx::kOpaque || view.mRotation != 0 || view.mCacheAsBitmap) return;
  if (!view.SubtreeArea().Overlaps(clip)) return;
  const gfx::IntRect shown = view.HeldScreenRect().Intersection(clip);
  if (view.mClipChildren) {
    // Nothing below a clipping view that lies outside the area can hide any of it.
    if (shown.IsEmpty()) return;
    clip = shown;
  }
  if (&view == mCover) {
    // What lies under the cover is left out anyway.
    largest = {};
  } else if (const gfx::IntRect hidden = OpaqueOnScreen(view).Intersection(shown); hidden.Area() > largest.Area()) {
    largest = hidden;
  }
  const CView::ChildSpan children = view.ChildrenMeetingRows(mBounds.Top, mBounds.Bottom);
  for (const CView* child = children.First; child; child = children.Next(*child)) {
    FindLargestHidden(*child, clip, largest);
  }
}

// Below a rotated view, screen rectangles no longer tell where a view lands, so nothing is skipped by them.
void Compositor::Paint(CView& view, unsigned parentAlpha, bool rotated) {
  if (!Shows(view)) return;
  if (view.mBlurBehind && !mCover) {
    FillPlain();
    BlurSurfaceBox(mCanvas.Target());
  }
  if (mCover == &view) mCover = nullptr;
  if (mCover && !mCover->IsInside(view)) return;
  // A clipping view's area is its own.
  if ((view.mClipChildren || mLeavesOutBeside) && !rotated && !view.SubtreeArea().Overlaps(mArea)) return;

  const UINT8 alpha = gfx::MultiplyAlpha(parentAlpha, view.mAlpha);
  if (!view.mClipChildren && view.mRotation == 0) {
    PaintContent(view, alpha, rotated);
    return;
  }
  const gfx::SavedCanvas saved(mCanvas);
  if (view.mClipChildren) mCanvas.ClipRect(view.HeldScreenRect());
  if (view.mRotation != 0) mCanvas.Rotate(static_cast<float>(view.mRotation), view.ScreenPivot());
  PaintContent(view, alpha, rotated || view.mRotation != 0);
}

void Compositor::PaintContent(CView& view, UINT8 alpha, bool rotated) {
  const bool inArea = rotated || view.HeldScreenRect().Overlaps(mArea);
  if (view.mCacheAsBitmap) {
    if (!inArea) return;
    if (!view.mFlatValid) Flatten(view);
    FillPlain();
    mCanvas.DrawBitmap(view.mFlattened, view.mScreenX, view.mScreenY, {.Alpha = alpha});
    return;
  }
  if (inArea && !mCover) {
    const gfx::ColorMatrix* filter = view.mColorMatrixEnabled ? view.mColorMatrix.get() : nullptr;
    DrawSurface(view, alpha, filter, rotated);
  }
  PaintChildren(view, alpha, rotated);
}

void Compositor::PaintChildren(const CView& view, UINT8 alpha, bool rotated) {
  const CView::ChildSpan children = view.ChildrenMeetingRows(mBounds.Top, mBounds.Bottom);
  for (CView* child = children.First; child; child = children.Next(*child)) Paint(*child, alpha, rotated);
}

void Compositor::Flatten(CView& view) {
  if (!view.mFlattened.Allocate(view.mWidth, view.mHeight)) return;
  Compositor flat(view.mFlattened, view.HeldScreenRect(), view.HeldScreenRect());
  view.mSurface.DrawOn(flat.mCanvas, view.mScreenX, view.mScreenY, {});
  flat.PaintChildren(view, gfx::kOpaque, false);
  flat.FillPlain();
  view.mFlatValid = true;
}

void Compositor::DrawSurface(const CView& view, UINT8 alpha, const gfx::ColorMatrix* filter, bool rotated) {
  const COffscreenSurface& surface = view.mSurface;
  if (!filter && !rotated) {
    const gfx::IntRect area = mTargetArea.Moved(mBounds.Left - view.mScreenX, mBounds.Top - view.mScreenY);
    if (const std::optional<gfx::Pixel> laid = surface.PlainOver(area, alpha)) {
      if (*laid == gfx::kTransparent) return;
      // A view that clips its children may hide part of the area from this one.
      if (mCanvas.ClipBounds() == mTargetArea) {
        if (gfx::AlphaOf(*laid) == gfx::kOpaque) {
          mPlain = laid;
          return;
        }
        if (mPlain) {
          mPlain = gfx::Over(*laid, *mPlain);
          return;
        }
      }
    }
  }
  FillPlain();
  surface.DrawOn(mCanvas, view.mScreenX, view.mScreenY, {.Alpha = alpha, .Filter = filter});
}

void Compositor::FillPlain() {
  if (mPlain) gfx::Canvas(mCanvas.Target()).FillRect(mTargetArea, *std::exchange(mPlain, std::nullopt));
}
