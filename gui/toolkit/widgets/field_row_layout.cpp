/*
 * Finds each child a place by trying and moving on: a candidate rectangle that overlaps a taken
 * one is pushed past it, and down to a new row when it runs out of width. Layout adds each placed
 * rectangle to the obstacles for the children after it, then measures the content from the final
 * positions.
 */
#include "gui/toolkit/widgets/field_row_layout.h"

#include <algorithm>

#include "gui/toolkit/widgets/part_views.h"

namespace {

constexpr INT32 kRightMargin = 10;
constexpr INT32 kRightGap = 15;

}  // namespace

void CFieldRowLayout::Layout(CView& view) {
  std::vector<CView*> children;
  for (CView& child : view.Children()) children.push_back(&child);
  if (Mode == FIELD_ROW_MODE_RIGHT) std::ranges::reverse(children);

  // The quiet children are entered before any other is placed, so a child also keeps clear of a
  // quiet one that comes later in the order.
  std::vector<gfx::IntRect> taken;
  for (const CView* child : children) {
    if (child->GetQuietGeometry()) taken.push_back(RectInParent(*child));
  }
  for (CView* child : children) {
    if (child->GetQuietGeometry()) continue;
    const gfx::IntRect place = FindPlace(*child, view, taken);
    child->SetPosition(place.Left, place.Top);
    taken.push_back(place);
  }
  mContentHeight = MeasureContent(view);
}

gfx::IntRect CFieldRowLayout::FindPlace(const CView& child, const CView& view,
                                        std::span<const gfx::IntRect> taken) const {
  const bool fromRight = Mode == FIELD_ROW_MODE_RIGHT;
  const INT32 width = child.GetWidth();
  INT32 x = fromRight ? view.GetWidth() - width - kRightMargin : StartX;
  INT32 y = fromRight ? view.GetHeight() - child.GetHeight() : StartY;
  for (;;) {
    const auto place = gfx::IntRect::FromSize(x, y, width, child.GetHeight());
    const auto obstacle = std::ranges::find_if(taken, [&](const gfx::IntRect& other) { return other.Overlaps(place); });
    if (obstacle == taken.end()) return place;

    // A negative spacing would never clear the obstacle.
    x = fromRight ? obstacle->Left - width - kRightGap : obstacle->Right + std::max(ColumnSpacing, 0);
    // With StartX 0, a column spacing of 5, a view 200 wide and children 80 wide, the third child
    // is pushed from 0 to 85 and then to 170. It would end at 250, so it starts a new row below
    // the second.
    if (fromRight ? x < 0 : x + width > view.GetWidth()) {
      x = StartX;
      y = obstacle->Bottom + std::max(RowSpacing, 0);
    }
  }
}

INT32 CFieldRowLayout::MeasureContent(const CView& view) const {
  const CView* child = view.GetFirstChild();
  INT32 top = child ? child->GetY() : 0;
  INT32 bottom = top;
  for (; child && child->GetVisible(); child = child->GetNextSibling()) {
    top = std::min(top, child->GetY());
    bottom = std::max(bottom, child->GetY() + child->GetHeight());
  }
  // Without any height there are no margins either. With StartY 4 and children from 4 to 24 the
  // result is 20 + 2 * 4 = 28.
  return bottom == top ? 0 : bottom - top + 2 * StartY;
}
