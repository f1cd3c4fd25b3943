#include "gui/toolkit/overlay_window.h"

#include <bit>

#include "gui/toolkit/ui_scale.h"

namespace {

using BltPixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

constexpr INT32 kFrameWidth = 2;
constexpr gfx::Color kFrameColor = 0xFFF08040;
constexpr gfx::Color kBlankColor = 0xFFEFEFEF;

// What a block and the panel share along one axis.
struct SharedRun {
  SharedRun(UINTN blockStart, UINTN blockSize, UINTN panelStart, UINTN panelSize) {
    InBlock = std::max(blockStart, panelStart) - blockStart;
    InPanel = std::max(blockStart, panelStart) - panelStart;
    if (InBlock < blockSize && InPanel < panelSize) Count = std::min(blockSize - InBlock, panelSize - InPanel);
  }

  UINTN InBlock;
  UINTN InPanel;
  UINTN Count = 0;
};

}  // namespace

gfx::IntRect OverlayPanelRect(OVERLAY_DRIVER_PROTOCOL& driver) {
  UINT32 x = 0, y = 0, width = 0, height = 0;
  if (EFI_ERROR(driver.GetPosition(&driver, 0, &y, &x)) || EFI_ERROR(driver.GetSize(&driver, &width, &height)))
    return {};
  if (std::max({x, y, width, height}) > gfx::Bitmap::kMaxSide) return {};
  return gfx::IntRect::FromSize(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                                static_cast<int>(height));
}

COverlayWindow::COverlayWindow(CView* parent, OVERLAY_DRIVER_PROTOCOL& driver)
    : CItemBase(parent), mDriver(driver), mContent(Create<CView>(GetInnerView())) {
  GetView()->SetBackgroundColor(kFrameColor);
  SetClickable(true);
  mContent.SetBackgroundColor(kBlankColor);
  mContent.SetClickable(true);
  mContent.SetPointerEnabled(true);
  mContent.SetImageVisible(true);
}

void COverlayWindow::FollowPanel() {
  const gfx::IntRect old = std::exchange(mPanel, OverlayPanelRect(mDriver));
  const INT32 width = mPanel.Width();
  const INT32 height = mPanel.Height();
  if (mPicture.empty() || width != old.Width() || height != old.Height()) {
    mPicture = PoolArray<UINT32>::Allocate(static_cast<UINTN>(width) * height);
  }
  if (height != 0) mTitleHeight = height / 5;

  // The driver learns of a drag only at its end.
  if (!IsMoving()) GetView()->SetPosition(mPanel.Left - kFrameWidth, mPanel.Top - mTitleHeight);
  GetView()->SetSize(width + 2 * kFrameWidth, height + mTitleHeight + kFrameWidth);
  mContent.SetPosition(kFrameWidth, mTitleHeight);
  mContent.SetSize(width, height);
}

void COverlayWindow::SyncWithDriver() {
  FollowPanel();
  const auto buffer = PoolArray<BltPixel>::Allocate(mPicture.size());
  BltPixel* pixels = buffer.data();
  if (buffer.empty() || EFI_ERROR(mDriver.GetPicture(&mDriver, &pixels)) || !pixels) return;
  Write({pixels, 0, 0, static_cast<UINTN>(mPanel.Width()), static_cast<UINTN>(mPanel.Height())});
}

template <typename Copy>
void COverlayWindow::ForEachSharedRow(const Block& block, Copy copy) const {
  const SharedRun columns(block.X, block.Width, mPanel.Left, mPanel.Width());
  const SharedRun rows(block.Y, block.Height, mPanel.Top, mPanel.Height());
  if (mPicture.empty() || columns.Count == 0) return;
  for (UINTN row = 0; row < rows.Count; ++row) {
    copy(std::span(block.Pixels + (rows.InBlock + row) * block.Width + columns.InBlock, columns.Count),
         mPicture.Span().subspan((rows.InPanel + row) * mPanel.Width() + columns.InPanel, columns.Count));
  }
}

void COverlayWindow::Write(Block block) {
  FollowPanel();
  if (block.Width == static_cast<UINTN>(mPanel.Width()) && block.Height == static_cast<UINTN>(mPanel.Height())) {
    block.X = mPanel.Left;
    block.Y = mPanel.Top;
  }
  // The fourth byte of a driver's pixel is reserved, and no alpha.
  ForEachSharedRow(block, [](std::span<const BltPixel> from, std::span<UINT32> to) {
    std::ranges::transform(from, to.begin(), [](BltPixel pixel) { return std::bit_cast<UINT32>(pixel) | gfx::kBlack; });
  });
  mContent.SetImageFromPixels(mPicture.Span(), OVERLAY_DRIVER_PROTOCOL::kGuid);
}

void COverlayWindow::Read(const Block& block) const {
  ForEachSharedRow(block, [](std::span<BltPixel> to, std::span<const UINT32> from) {
    std::ranges::transform(from, to.begin(), [](UINT32 pixel) { return std::bit_cast<BltPixel>(pixel); });
  });
}

void COverlayWindow::OnPointerDown(const PointerEvent& event) {
  MoveEnabled = mOverFrame;
  CItemBase::OnPointerDown(event);
}

void COverlayWindow::OnPointerUp(const PointerEvent& event) {
  CItemBase::OnPointerUp(event);
  MoveEnabled = mOverFrame = false;
  CView& view = *GetView();
  view.SetPosition(std::max(std::min(view.GetX(), gScreenWidth - view.GetWidth()), 0),
                   std::max(std::min(view.GetY(), gScreenHeight - view.GetHeight()), 0));
  mPanel = mContent.GetScreenRect();
  Ignore(mDriver.SetPosition(&mDriver, 0, mPanel.Top, mPanel.Left));
}
