#pragma once

#include "base/pool.h"
#include "gui/toolkit/item_base.h"
#include "platform/uefi/overlay.h"

// Where the driver has its panel on the screen. Empty when it doesn't say, or names a place that no screen has.
gfx::IntRect OverlayPanelRect(OVERLAY_DRIVER_PROTOCOL& driver);

// Shows the overlay driver's picture in a frame, by which the user can drag it.
class COverlayWindow final : public CItemBase {
 public:
  // A caller's pixels, and the part of the screen that they stand for.
  struct Block {
    EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Pixels;
    UINTN X, Y, Width, Height;
  };

  COverlayWindow(CView* parent, OVERLAY_DRIVER_PROTOCOL& driver);

  // Goes to the panel's place, and fetches its whole picture.
  void SyncWithDriver();
  // Both leave out what lies beside the panel. A block of the panel's size is written as the whole picture.
  void Write(Block block);
  void Read(const Block& block) const;

  bool IsPointerOverFrame() const { return mOverFrame; }
  bool IsMoving() const { return MoveEnabled; }

  CView* GetContentChild() override { return &mContent; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override { mOverFrame = event.Hit == GetView(); }
  void OnPointerLeave(const PointerEvent&) override { mOverFrame = false; }

 private:
  void FollowPanel();
  // Hands over the runs of pixels that the block and the picture share, row by row.
  template <typename Copy>
  void ForEachSharedRow(const Block& block, Copy copy) const;

  OVERLAY_DRIVER_PROTOCOL& mDriver;
  CView& mContent;
  gfx::IntRect mPanel;
  PoolArray<UINT32> mPicture;  // of the panel's size, or empty
  INT32 mTitleHeight = 15;
  bool mOverFrame = false;
};
