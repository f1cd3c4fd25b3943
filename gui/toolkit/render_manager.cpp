#include "gui/toolkit/render_manager.h"

#include <algorithm>

#include "gui/toolkit/compositor.h"
#include "gui/toolkit/screen_surface.h"

bool CRenderManager::Open(Ref<CView> screenView) {
  if (!mScreenBitmap.Allocate(screenView->GetWidth(), screenView->GetHeight())) return false;
  mScreenView = std::move(screenView);
  mRenderRequested = true;
  mDirtyRects = {GetScreenRect()};
  return true;
}

void CRenderManager::Close() {
  mScreenView = nullptr;
  mScreenBitmap = {};
  mDirtyRects.clear();
}

void CRenderManager::AddDirtyRect(gfx::IntRect area) {
  area = area.Intersection(GetScreenRect());
  if (area.IsEmpty()) return;
  // Each join may reach further rectangles, earlier ones too.
  const auto overlaps = [&area](const gfx::IntRect& dirty) { return dirty.Overlaps(area); };
  for (;;) {
    const auto dirty = std::ranges::find_if(mDirtyRects, overlaps);
    if (dirty == mDirtyRects.end()) break;
    area = area.Joined(*dirty);
    mDirtyRects.erase(dirty);
  }
  if (mDirtyRects.size() == MAX_DIRTY_RECTS) {
    mDirtyRects = {GetScreenRect()};
  } else {
    mDirtyRects.push_back(area);
  }
}

void CRenderManager::CountBlurringView(bool added) {
  mBlurringViews += added ? 1 : -1;
  AddDirtyRect(GetScreenRect());
}

void CRenderManager::UpdateScreen() {
  if (!mScreenView) return;
  if (std::exchange(mRenderRequested, false)) mScreenView->Render();
  if (!mDirtyRects.empty()) CompositeDirtyRects();
}

void CRenderManager::CompositeDirtyRects() {
  if (mBlurringViews != 0) mDirtyRects = {GetScreenRect()};
  for (const gfx::IntRect& area : mDirtyRects) {
    Compositor::Composite(*mScreenView, mScreenBitmap, area, mBlurringViews == 0);
  }
  ScreenSurfaceBlitRects(mDirtyRects, mScreenBitmap);
  mDirtyRects.clear();
}

CRenderManager& GetRenderManager() {
  static CRenderManager manager;
  return manager;
}
