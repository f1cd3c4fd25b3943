#pragma once

#include <vector>

#include "gui/toolkit/view.h"

// Draws the views that asked for it, composes the changed parts of the screen, and copies only those to it.
class CRenderManager {
 public:
  static constexpr size_t MAX_DIRTY_RECTS = 40;

  // False without memory for the screen's bitmap.
  bool Open(Ref<CView> screenView);
  void Close();

  // The top of the view tree.
  CView* GetScreenView() const { return mScreenView.Get(); }
  gfx::IntRect GetScreenRect() const { return mScreenBitmap.Bounds(); }
  // The screen as it was composed last.
  const gfx::Bitmap& GetScreenBitmap() const { return mScreenBitmap; }

  void RequestRenderPass() { mRenderRequested = true; }
  // Past MAX_DIRTY_RECTS separate areas, the whole screen.
  void AddDirtyRect(gfx::IntRect area);
  // Renders and composites, as far as either was asked for.
  void UpdateScreen();
  // While a view blurs what lies behind it, any change is one of the whole screen.
  void CountBlurringView(bool added);
  bool IsIdle() const { return !mRenderRequested && mDirtyRects.empty(); }

  // The view of the page shown last, which gets the keys while nothing has the focus.
  WeakView DefaultActionView;

 private:
  void CompositeDirtyRects();

  Ref<CView> mScreenView;
  gfx::Bitmap mScreenBitmap;
  std::vector<gfx::IntRect> mDirtyRects;  // no two overlap
  bool mRenderRequested = false;
  int mBlurringViews = 0;
};

CRenderManager& GetRenderManager();
