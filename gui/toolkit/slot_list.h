#pragma once

#include <algorithm>
#include <vector>

// Objects that are called in turn, while the calls add and remove others: an object keeps its slot, and leaves a null.
template <typename T>
class SlotList {
 public:
  void Add(T& object) {
    if (Holds(object)) return;
    const auto free = std::ranges::find(mSlots, nullptr);
    if (free != mSlots.end()) {
      *free = &object;
    } else {
      mSlots.push_back(&object);
    }
  }

  void Remove(const T& object) { std::ranges::replace(mSlots, &object, nullptr); }
  void Clear() { std::ranges::fill(mSlots, nullptr); }
  bool Holds(const T& object) const { return std::ranges::find(mSlots, &object) != mSlots.end(); }
  bool IsEmpty() const { return std::ranges::count(mSlots, nullptr) == std::ssize(mSlots); }

  template <typename Visit>
  void ForEach(Visit visit) {
    for (size_t slot = 0; slot < mSlots.size(); ++slot) {
      if (mSlots[slot]) visit(*mSlots[slot]);
    }
  }

 private:
  std::vector<T*> mSlots;
};
