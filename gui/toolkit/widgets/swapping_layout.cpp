#include "gui/toolkit/widgets/swapping_layout.h"

void CSwappingLayout::OnChildAdded(CView& view, CView& child) {
  if (std::ranges::find(mOrder, &child) == mOrder.end()) mOrder.push_back(&child);
  CDraggableLayout::OnChildAdded(view, child);
}

void CSwappingLayout::OnChildRemoved(CView& view, CView& child) {
  std::erase(mOrder, &child);
  CDraggableLayout::OnChildRemoved(view, child);
}

void CSwappingLayout::LinkFocusChain(CView& view) {
  view.ReorderChildren(mOrder);
  view.RunLayout();
}

void CSwappingLayout::Layout(CView& view) {
  mDragged = FindDragged();
  Arrange(view);
  if (!mDragged || !mDragged->GetVisible()) return;

  // One quick move of the pointer may pass several children.
  const bool forward = PositionOf(*mDragged) > Home();
  size_t swaps = 0;
  for (; swaps < mOrder.size() && SwapWithOvertaken(forward); ++swaps) Arrange(view);
  if (swaps != 0) mDragged->SetPosition(mHomeX, mHomeY);
}

void CSwappingLayout::Place(CView& child, INT32 x, INT32 y) {
  if (&child == mDragged) {
    mHomeX = x;
    mHomeY = y;
  } else if (child.GetX() != x || child.GetY() != y) {
    child.SetPosition(x, y);
  }
}

void CSwappingLayout::LimitDrag(const CView& child, const gfx::IntRect& area, DragAxes axes) {
  CDrawable* drawable = DrawableOf(child);
  if (!drawable) return;
  CDragHelper& drag = drawable->GetDragHelper();
  drag.Axes = axes;
  drag.RangeX = {area.Left, area.Right - child.GetWidth()};
  drag.RangeY = {area.Top, area.Bottom - child.GetHeight()};
}

// With the nearest child on that side, if the dragged one has left half of its place and reached that child's middle.
bool CSwappingLayout::SwapWithOvertaken(bool forward) {
  const auto distance = [&](INT32 position) { return forward ? position - Home() : Home() - position; };
  if (distance(PositionOf(*mDragged)) < SizeOf(*mDragged) / 2) return false;

  const INT32 leadingEdge = PositionOf(*mDragged) + (forward ? SizeOf(*mDragged) : 0);
  CView** nearest = nullptr;
  for (CView*& child : mOrder) {
    if (child == mDragged || !child->GetVisible() || distance(PositionOf(*child)) <= 0) continue;
    if (distance(PositionOf(*child) + SizeOf(*child) / 2) > distance(leadingEdge)) continue;
    if (!nearest || distance(PositionOf(*child)) < distance(PositionOf(**nearest))) nearest = &child;
  }
  if (nearest) std::swap(*nearest, *std::ranges::find(mOrder, mDragged));
  return nearest != nullptr;
}
