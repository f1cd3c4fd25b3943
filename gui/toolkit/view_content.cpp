// CView: what it shows, and telling the render manager when that changes.

#include "gui/toolkit/image_cache.h"
#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/ui_object.h"

// Stores what a view shows and carries changes to the next render pass. A changed setting that
// affects the surface goes through Redraw, which marks the view and asks for a pass; an unchanged
// one usually just notifies the listeners. Render walks down from the parent, frees the surfaces
// of views that are hidden or off the screen, and has DrawContent repaint marked ones.
// InvalidateArea then carries the painted area up through the ancestors, dropping their flattened
// copies, and hands it to the render manager if the top is the screen view.
void CView::SetVisible(bool on) {
  const bool changed = mVisible != on;
  SetPlacement(mVisible, on);
  if (changed) OnExtentChanged();
  RequestRender(changed);
  RunLayout();
  if (mParent) mParent->NotifyLayoutChanged();
}

void CView::SetAlpha(UINT8 alpha) {
  if (std::exchange(mAlpha, alpha) != alpha) Invalidate();
}

UINT8 CView::GetEffectiveAlpha() const {
  UINT8 alpha = mAlpha;
  for (const CView* view = mParent; view; view = view->mParent) alpha = gfx::MultiplyAlpha(alpha, view->mAlpha);
  return alpha;
}

void CView::SetBackgroundColor(gfx::Color color) { SetContentColor(mBackgroundColor, color); }
void CView::SetForegroundColor(gfx::Color color) { SetContentColor(mForegroundColor, color); }

void CView::SetContentColor(gfx::Color& field, gfx::Color color) {
  SetHasContent(true);
  RequestRender(std::exchange(field, color) != color);
}

// Turning a flag off leaves mHasContent set, so the view keeps its surface.
void CView::SetContentFlag(bool& flag, bool on) {
  if (on) SetHasContent(true);
  RequestRender(std::exchange(flag, on) != on);
}

void CView::SetHasContent(bool on) {
  if (std::exchange(mHasContent, on) == on) return;
  mNeedsRender = true;
  WantRenderVisit();
  GetRenderManager().RequestRenderPass();
}

void CView::SetClipChildren(bool on) {
  SetPlacement(mClipChildren, on);
  RequestRender(false);
}

void CView::SetImageById(const EFI_GUID& package, UINT16 id) {
  // A new id is only recorded; GetImage decodes it on first use. Setting A and then B before
  // anything asks for the image therefore loads B alone.
  const ImageId given{package, id};
  if (mImageId != given) {
    mImageId = given;
    mImageWanted = true;
    mImage = nullptr;
    Redraw();
  } else if (mImageWanted) {
    RequestRender(false);
  } else {
    // Decoded already: the cache answers at once, and one that failed is tried again, as each new id would be.
    const gfx::Bitmap* image = &ImageCacheLoadById(package, id);
    RequestRender(std::exchange(mImage, image) != image);
  }
}

void CView::SetImageFile(std::string_view path) { SetImage(ImageCacheLoadFile(path)); }

// Takes the view's present size as that of the pixels, so the size must be set first.
void CView::SetImageFromPixels(std::span<const UINT32> pixels, const EFI_GUID& key) {
  mImageId.reset();
  mImageWanted = false;
  mImage = &ImageCacheLoadPixels(pixels, mWidth, mHeight, key);
  Redraw();
}

// The address is kept, not a copy, so the bitmap must outlive its use here; and handing in the
// same bitmap with altered pixels causes no redraw.
void CView::SetImage(const gfx::Bitmap& image) {
  mImageId.reset();
  mImageWanted = false;
  RequestRender(std::exchange(mImage, &image) != &image);
}

const gfx::Bitmap* CView::GetImage() const {
  // mImageWanted is set only together with mImageId and cleared wherever that is reset, so the id
  // is there to read.
  if (std::exchange(mImageWanted, false)) mImage = &ImageCacheLoadById(mImageId->Package, mImageId->Id);
  return mImage;
}

void CView::SetBlurBehind(bool on) {
  if (std::exchange(mBlurBehind, on) != on) GetRenderManager().CountBlurringView(on);
}

void CView::SetColorMatrix(const gfx::ColorMatrix& matrix) {
  mColorMatrix = std::make_unique<gfx::ColorMatrix>(matrix);
  Redraw();
}

void CView::SetColorMatrixEnabled(bool on) { RequestRender(std::exchange(mColorMatrixEnabled, on) != on); }

void CView::SetContentScale(float scale) { RequestRender(std::exchange(mContentScale, scale) != scale); }

void CView::SetCacheAsBitmap(bool on) {
  mFlatValid = false;
  mFlattened = {};
  SetPlacement(mCacheAsBitmap, on);
}

// Where an area of the view, or of one below it, lands after the view's own rotation and clip.
gfx::IntRect CView::Placed(gfx::IntRect area) const {
  if (!mVisible || area.IsEmpty()) return {};
  if (mRotation != 0) {
    const gfx::Matrix rotation = gfx::Matrix::Rotation(static_cast<float>(mRotation), ScreenPivot());
    area = rotation.MapBounds(gfx::Rect::From(area.Grown(1))).RoundedOut().Grown(1);
  }
  return mClipChildren ? area.Intersection(HeldScreenRect()) : area;
}

gfx::IntRect CView::SubtreeArea() const {
  if (!mSubtreeAreaStale) {
    if (!mRowsToTakeIn.empty()) TakeInChangedRows();
    return mSubtreeArea;
  }
  mRowsToTakeIn.clear();
  gfx::IntRect area;
  if (mVisible) {
    area = HeldScreenRect();
    if (TakesInChildrensAreas()) {
      for (const CView& child : Children()) {
        // A row that lags holds its area where it was.
        const gfx::IntRect its = child.SubtreeArea();
        const CView* origin = child.mPositionOrigin;
        // With LaidY 40, an origin at 100 and a last known mScreenY of 160, the area moves by 40 +
        // 100 - 160 = -20.
        area = area.Joined(child.Lags() ? its.Moved(child.mX + origin->mScreenX - child.mScreenX,
                                                    child.LaidY() + origin->mScreenY - child.mScreenY)
                                        : its);
      }
    }
    area = Placed(area).Grown(mShadowEnabled ? mShadowSize : 0);
  }
  mSubtreeArea = area;
  mSubtreeAreaStale = false;
  return area;
}

void CView::Invalidate() {
  CatchUp();
  InvalidateArea(SubtreeArea());
}

void CView::InvalidateArea(gfx::IntRect area) {
  if (area.IsEmpty()) return;
  const CView* top = this;
  for (CView* ancestor = mParent; ancestor; ancestor = ancestor->mParent) {
    ancestor->mFlatValid = false;
    // A hidden ancestor empties the area, yet the walk goes on, so that flattened copies further
    // up are dropped too.
    area = ancestor->Placed(area);
    top = ancestor;
  }
  CRenderManager& manager = GetRenderManager();
  if (top == manager.GetScreenView()) manager.AddDirtyRect(area);
}

void CView::RequestRender(bool changed) {
  if (changed) {
    Redraw();
  } else {
    NotifyListeners(VIEW_NOTIFY_RENDER);
  }
}

void CView::Redraw() {
  OnRenderRequested();
  GetRenderManager().RequestRenderPass();
}

void CView::OnRenderRequested() {
  NotifyListeners(VIEW_NOTIFY_RENDER);
  mNeedsRender = true;
  WantRenderVisit();
}

// The pass reaches a view from its parent, which is up to date.
void CView::Render() {
  CatchUpWithOrigin();
  // Done ahead of the off-screen return, or the parent's count of children to visit would not come
  // back to zero.
  if (std::exchange(mRenderVisit, false) && mParent) --mParent->mChildrenToVisit;
  if (CheckOffScreen()) return;
  const bool returned = std::exchange(mSurfacesReleased, false);
  if (mNeedsRender) DrawContent();
  // ReleaseSurfaces emptied the whole branch, so the children are rendered whether or not they
  // asked for a visit.
  if (returned) {
    for (CView& child : Children()) child.Render();
    return;
  }
  // In a long list those on the screen are found first, and often they are all.
  const CView::ChildSpan shown = ChildrenInSight();
  for (CView* child = shown.First; child && mChildrenToVisit != 0; child = shown.Next(*child)) {
    if (child->mRenderVisit) child->Render();
  }
  // Flagged children out of sight still need their visit: it clears their flag and frees their
  // surfaces if they are off the screen.
  for (CView* child = mFirstChild; child && mChildrenToVisit != 0; child = child->mNextSibling) {
    if (child->mRenderVisit) child->Render();
  }
}

void CView::DrawContent() {
  // Kept from before drawing, so that content that shrinks or goes away also marks where it was.
  const gfx::IntRect before = mSurface.PaintedArea();
  if (mHasContent) {
    // The order in Image matters: a hidden image is not decoded, and GetImage must fill mImage
    // before IsEmpty reads it.
    mSurface.BeginDrawing({.Width = mWidth,
                           .Height = mHeight,
                           .Color = mBackgroundColor,
                           .Image = mImageVisible && GetImage() && !mImage->IsEmpty() ? mImage : nullptr,
                           .Scale = mContentScale,
                           .Opaque = mOpaque,
                           .Preserve = mPreserveContent,
                           .NeedsPixels = mColorMatrixEnabled});
    if (mDelegate) mDelegate->Draw(mSurface);
    mSurface.EndDrawing();
  } else {
    mSurface.Free();
  }
  mNeedsRender = false;
  // InvalidateArea starts at the parent, so the view's own flattened copy is dropped here.
  mFlatValid = false;
  InvalidateArea(Placed(before.Joined(mSurface.PaintedArea()).Moved(mScreenX, mScreenY)));
}

bool CView::CheckOffScreen() {
  const CRenderManager& manager = GetRenderManager();
  const gfx::IntRect screen = manager.GetScreenRect();
  const gfx::IntRect own = HeldScreenRect();
  // Touching counts as on the screen: with a right edge of 800, a Left of 800 stays and 801 is
  // off.
  const bool beside = own.Right < 0 || own.Bottom < 0 || own.Left > screen.Right || own.Top > screen.Bottom;
  if (mVisible && !(beside && manager.GetScreenView())) return false;
  ReleaseSurfaces();
  return true;
}

void CView::ReleaseSurfaces() {
  if (std::exchange(mSurfacesReleased, true)) return;
  mSurface.Free();
  mFlattened = {};
  mFlatValid = false;
  mNeedsRender = true;
  for (CView& child : Children()) child.ReleaseSurfaces();
}

std::span<gfx::Pixel> CView::GetPixelBuffer() {
  CatchUp();
  SetHasContent(true);
  if (mNeedsRender) DrawContent();
  if (mSurface.mPixels.IsEmpty()) {
    mSurface.Canvas();
    mSurface.EndDrawing();
  }
  // The caller may write through the span, which puts the flattened copy out of date; nothing here
  // reports those writes as dirty.
  mFlatValid = false;
  return mSurface.mPixels.Edit();
}
