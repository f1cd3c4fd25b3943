#pragma once

#include <span>
#include <vector>

class CView;

// Places the children of the view that owns it (CView::SetLayout).
class CLayout {
 public:
  CLayout() = default;
  CLayout(const CLayout&) = delete;
  CLayout& operator=(const CLayout&) = delete;
  virtual ~CLayout() = default;

  // One placement pass. The view doesn't start another inside it: when the pass moves children, it runs again after.
  virtual void Layout(CView& view) = 0;

  // AddItem, then a pass. A widget announces itself while only its CDrawable part is built.
  virtual void OnChildAdded(CView& view, CView& child);
  // Drops the item, then a pass. The child has left the tree, but still lives.
  virtual void OnChildRemoved(CView& view, CView& child);
  // Puts the children back into the order of the items, which raising one disturbs, then a pass.
  virtual void LinkFocusChain(CView& view);

  void AddItem(CView& child);
  // In the order in which they were added.
  std::span<CView* const> Items() const { return mItems; }

 private:
  std::vector<CView*> mItems;
};
