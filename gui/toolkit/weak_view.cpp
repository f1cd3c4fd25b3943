#include "gui/toolkit/weak_view.h"

#include "gui/toolkit/view.h"

void WeakView::Point(CView* view) {
  if (view == mView) return;
  if (mView) {
    WeakView** link = &mView->mWeakPointers;
    while (*link != this) link = &(*link)->mNext;
    *link = mNext;
  }
  mView = view;
  mNext = view ? std::exchange(view->mWeakPointers, this) : nullptr;
}
