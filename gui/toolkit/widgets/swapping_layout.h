#pragma once

#include "gui/toolkit/item_base.h"
#include "gui/toolkit/widgets/draggable_layout.h"

// A layout in which a dragged child changes places with another once it has been pulled over half of it.
class CSwappingLayout : public CDraggableLayout {
 public:
  explicit CSwappingLayout(Axis axis) : SwapAxis(axis) {}

  void Layout(CView& view) final;
  void OnChildAdded(CView& view, CView& child) override;
  void OnChildRemoved(CView& view, CView& child) override;
  void LinkFocusChain(CView& view) override;

  // The children in the order of their places, hidden ones included.
  std::span<CView* const> Order() const { return mOrder; }

  Axis SwapAxis;

 protected:
  // Calls Place for each visible child of Order.
  virtual void Arrange(CView& view) = 0;
  void Place(CView& child, INT32 x, INT32 y);
  // For a child that can be dragged: the area in its parent that it stays in.
  static void LimitDrag(const CView& child, const gfx::IntRect& area, DragAxes axes);
  INT32 PositionOf(const CView& child) const { return SwapAxis == Axis::Vertical ? child.GetY() : child.GetX(); }
  INT32 SizeOf(const CView& child) const { return SwapAxis == Axis::Vertical ? child.GetHeight() : child.GetWidth(); }

  std::vector<CView*> mOrder;

 private:
  INT32 Home() const { return SwapAxis == Axis::Vertical ? mHomeY : mHomeX; }
  bool SwapWithOvertaken(bool forward);

  // During a pass: the dragged child, and the place that is kept free for it.
  CView* mDragged = nullptr;
  INT32 mHomeX = 0;
  INT32 mHomeY = 0;
};
