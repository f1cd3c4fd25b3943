#include "gui/toolkit/widgets/linear_layout.h"

// Every change in a long list runs a pass, so the children that stay are left alone.
void CLinearLayout::Layout(CView& view) {
  const bool vertical = Orientation == Axis::Vertical;
  if (vertical && view.PlaceKeptChildren(StartOffset, Spacing)) return view.AutoSizeToChildren();
  INT32 position = StartOffset;
  for (CView& child : view.Children()) {
    if (!child.GetVisible() || child.GetQuietGeometry()) continue;
    if (Orientation == Axis::Vertical) {
      if (child.GetY() != position) child.SetY(position);
      position += child.GetHeight() + Spacing;
    } else {
      if (child.GetX() != position) child.SetX(position);
      position += child.GetWidth() + Spacing;
    }
  }
  if (vertical) view.KeepChildrenStacked(StartOffset, Spacing);
  // When the last child is hidden or removed, none moves to bring this about.
  view.AutoSizeToChildren();
}
