#include "gui/toolkit/widgets/animated_icon.h"

#include "gui/toolkit/image_cache.h"

namespace {

// The ids of a set count down from its first frame.
constexpr UINT16 kFirstOfSixFrames = 1844;
constexpr UINT16 kFirstOfTenFrames = 1854;
constexpr INT32 kDegreesPerTick = 24;
constexpr INT32 kFullTurn = 360;

// Of a tick, by Style.
constexpr UINT32 kQuickTickMs = 33;
constexpr UINT32 kMediumTickMs = 62;
constexpr UINT32 kSlowTickMs = 500;

}  // namespace

CAnimatedIconWidget::CAnimatedIconWidget(CView* parent) : CItemBase(parent) {
  mTicker.AutoReverse = true;
  mTicker.OnFinish = [this] { Tick(); };
}

void CAnimatedIconWidget::SetStyle(Style style) {
  mTicker.Duration = style == Style::Slow ? kSlowTickMs : style == Style::Medium ? kMediumTickMs : kQuickTickMs;
  if (style == Style::SixFrames || style == Style::TenFrames) mTenFrames = style == Style::TenFrames;
  mFrame %= FrameCount();
}

void CAnimatedIconWidget::Animate(bool on) {
  mTicks = 0;
  if (on) {
    mTicker.Start();
  } else {
    mTicker.Stop();
    mAngle = 0;
  }
  GetView()->Redraw();
}

void CAnimatedIconWidget::SetIconId(UINT16 id) {
  if (std::exchange(mIconId, id) != id) GetView()->Redraw();
}

void CAnimatedIconWidget::SetSecondIconId(UINT16 id) {
  if (std::exchange(mSecondIconId, id) != id) GetView()->Redraw();
}

void CAnimatedIconWidget::Tick() {
  mAngle = (mAngle + kDegreesPerTick) % kFullTurn;
  mFrame = (mFrame + 1) % FrameCount();
  ++mTicks;
  GetView()->Redraw();

  const HeldBranch held(GetView());
  if (mTickCallback) mTickCallback(mTicks);
}

UINT16 CAnimatedIconWidget::GetShownImageId() const {
  if (mIconId != 0) return mIconId;
  if (mSecondIconId != 0) return mSecondIconId;
  return static_cast<UINT16>((mTenFrames ? kFirstOfTenFrames : kFirstOfSixFrames) - mFrame);
}

void CAnimatedIconWidget::Draw(COffscreenSurface& surface) {
  CItemBase::Draw(surface);
  const INT32 width = GetView()->GetWidth();
  const INT32 height = GetView()->GetHeight();
  gfx::Canvas& canvas = surface.Canvas();
  const gfx::SavedCanvas saved(canvas);
  if (mIconId != 0 && mTurning) canvas.Rotate(static_cast<float>(mAngle), gfx::PixelPoint(width / 2, height / 2));
  canvas.DrawBitmapScaled(ImageCacheLoadById(mImages.Normal.Package, GetShownImageId()), {0, 0, width, height});
}
