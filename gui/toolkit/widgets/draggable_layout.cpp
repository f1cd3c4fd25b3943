#include "gui/toolkit/widgets/draggable_layout.h"

CDrawable* CDraggableLayout::DrawableOf(const CView& child) {
  return child.GetDelegate() ? child.GetDelegate()->AsDrawable() : nullptr;
}

void CDraggableLayout::OnChildAdded(CView& view, CView& child) {
  child.SetPointerEnabled(true);
  if (CDrawable* drawable = DrawableOf(child)) drawable->MoveEnabled = true;
  CLayout::OnChildAdded(view, child);
}

void CDraggableLayout::OnChildRemoved(CView& view, CView& child) {
  CDrawable* drawable = DrawableOf(child);
  if (drawable) drawable->MoveEnabled = false;
  child.SetPointerEnabled(drawable && (drawable->ResizeEnabled || drawable->FlingEnabled));
  CLayout::OnChildRemoved(view, child);
}

CView* CDraggableLayout::FindDragged() const {
  for (CView* child : Items()) {
    CDrawable* drawable = DrawableOf(*child);
    if (drawable && drawable->GetDragHelper().IsDragging()) return child;
  }
  return nullptr;
}
