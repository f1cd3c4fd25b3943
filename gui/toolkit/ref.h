#pragma once

#include <utility>

// A counted reference to a view, or to an object, which lives exactly as long as its view.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : mTarget(target) {
    if (mTarget) mTarget->AddRef();
  }
  Ref(const Ref& other) : Ref(other.mTarget) {}
  Ref(Ref&& other) noexcept : mTarget(std::exchange(other.mTarget, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(mTarget, other.mTarget);
    return *this;
  }
  ~Ref() {
    if (mTarget) mTarget->Release();
  }

  T* Get() const { return mTarget; }
  T* operator->() const { return mTarget; }
  T& operator*() const { return *mTarget; }
  explicit operator bool() const { return mTarget != nullptr; }

 private:
  T* mTarget = nullptr;
};

// Makes a view or an object under `parent`, which owns it from then on: Create<CLabelWidget>(view).
template <typename T, typename... Arguments>
T& Create(class CView* parent, Arguments&&... arguments) {
  return *new T(parent, std::forward<Arguments>(arguments)...);
}
