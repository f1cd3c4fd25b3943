#pragma once

class CView;

// A pointer to a view that becomes null when the view is destroyed.
class WeakView {
 public:
  constexpr WeakView() = default;
  WeakView(CView* view) { Point(view); }
  WeakView(const WeakView& other) { Point(other.mView); }
  WeakView& operator=(const WeakView& other) {
    if (&other != this) Point(other.mView);
    return *this;
  }
  WeakView& operator=(CView* view) {
    Point(view);
    return *this;
  }
  ~WeakView() { Point(nullptr); }

  operator CView*() const { return mView; }
  CView* operator->() const { return mView; }

 private:
  void Point(CView* view);

  CView* mView = nullptr;
  WeakView* mNext = nullptr;  // the next one that points at the same view
};
