#include "gui/toolkit/widgets/scroll_bar.h"

#include <algorithm>

#include "gui/toolkit/desktop.h"
#include "gui/toolkit/widgets/part_views.h"

namespace {

constexpr INT32 kThumbFromRight = 10;
constexpr INT32 kThumbWidth = 3;
constexpr INT32 kShortestThumb = 10;

}  // namespace

CScrollBar::CScrollBar(CView* parent, Axis orientation)
    : CUiObject(parent),
      mOrientation(orientation),
      mThumb(Create<CView>(GetView())),
      mScroller(nullptr, orientation == Axis::Vertical ? DragAxes::Vertical : DragAxes::Horizontal) {
  GetView()->SetClipChildren(true);
  GetView()->SetPointerEnabled(true);
  mThumb.SetBackgroundColor(gfx::kWhite);
  AnnounceToParent();
}

void CScrollBar::SetContent(CView& content) {
  mScroller.Drag.Target = &content;
  content.AddListener(mResizeListener, VIEW_NOTIFY_WIDTH | VIEW_NOTIFY_HEIGHT);
  content.AddListener(mMoveListener, VIEW_NOTIFY_Y);
  mThumb.BringToFront();
  UpdateLimits();
}

void CScrollBar::UpdateLimits() {
  const CView* content = mScroller.Drag.Target;
  if (!content) return;
  mScroller.Drag.RangeX = {std::min(GetView()->GetWidth() - content->GetWidth(), 0), 0};
  mScroller.Drag.RangeY = {std::min(GetView()->GetHeight() - content->GetHeight(), 0), 0};
  PlaceThumb();
}

// Content that shrank while it was scrolled would lie out of reach above the window.
void CScrollBar::OnContentResized() {
  const std::optional<INT32> oldLimit = mScroller.Drag.RangeY.Minimum;
  UpdateLimits();
  CView& content = *mScroller.Drag.Target;
  const std::optional<INT32> limit = mScroller.Drag.RangeY.Minimum;
  if (limit > oldLimit && content.GetY() < limit) content.SetY(*limit);
}

gfx::IntRect CScrollBar::GetThumb() const {
  const CView* content = mScroller.Drag.Target;
  const INT32 window = GetView()->GetHeight();
  if (!content || mOrientation != Axis::Vertical || window <= 0 || window >= content->GetHeight()) return {};

  const INT32 total = content->GetHeight();
  const INT32 length = std::max(window - (total - window) * window / total, kShortestThumb);
  const INT32 top = std::min(-content->GetY() * window / total, window - length);
  return gfx::IntRect::FromSize(GetView()->GetWidth() - kThumbFromRight, top, kThumbWidth, length);
}

void CScrollBar::PlaceThumb() {
  const gfx::IntRect thumb = GetThumb();
  if (thumb == RectInParent(mThumb)) return;
  mThumb.SetPosition(thumb.Left, thumb.Top);
  mThumb.SetSize(thumb.Width(), thumb.Height());
}

// The press may have come up from a row, in that row's coordinates.
void CScrollBar::OnPointerDown(const PointerEvent&) {
  const CDesktopManager& desktop = GetDesktopManager();
  const gfx::IntRect grip = GetThumb().Moved(GetView()->GetScreenX() + 1, GetView()->GetScreenY() + 1);
  mScroller.Drag.ThumbDrag = grip.Contains(desktop.PointerX, desktop.PointerY);
  mScroller.OnPress();
}

void CScrollBar::OnPointerUp(const PointerEvent& event) {
  mScroller.OnRelease();
  CUiObject::OnPointerUp(event);
}

void CScrollBar::OnKeyCode(KEY_CODE code) {
  if (ActionOfKeyCode(code) != TUI_ACT_NONE || code == KEY_CODE_SHOW_FOCUSED || code == VIEW_CODE_FOCUS_IN ||
      code == VIEW_CODE_FOCUS_OUT || code == VIEW_CODE_LAYOUT_CHANGED) {
    GetView()->PostKeyCodeToAncestor(code);
  }
}
