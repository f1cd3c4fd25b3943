#include "gui/toolkit/layout.h"

#include <algorithm>

#include "gui/toolkit/view.h"

void CLayout::AddItem(CView& child) {
  if (std::ranges::find(mItems, &child) == mItems.end()) mItems.push_back(&child);
}

void CLayout::OnChildAdded(CView& view, CView& child) {
  AddItem(child);
  view.RunLayoutOrHold();
}

void CLayout::OnChildRemoved(CView& view, CView& child) {
  std::erase(mItems, &child);
  view.RunLayoutOrHold();
}

void CLayout::LinkFocusChain(CView& view) {
  view.ReorderChildren(mItems);
  view.RunLayoutOrHold();
}
