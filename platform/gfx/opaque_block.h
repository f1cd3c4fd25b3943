#pragma once

#include <span>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

namespace gfx {

// The longest run of opaque pixels in a row, as columns; empty when there is none.
struct OpaqueRun {
  int Left = 0;
  int Right = 0;
};

// Each run is found by two plain loops, which cost half of weighing every pixel against the longest so far.
inline OpaqueRun LongestOpaqueRun(std::span<const Pixel> row) {
  OpaqueRun longest;
  const int width = static_cast<int>(row.size());
  for (int x = 0; x < width;) {
    while (x < width && AlphaOf(row[x]) != kOpaque) ++x;
    const int start = x;
    while (x < width && AlphaOf(row[x]) == kOpaque) ++x;
    if (x - start > longest.Right - longest.Left) longest = {start, x};
  }
  return longest;
}

// A picture or a box is often opaque but for its edges and a gap or two, and then it hides most of what lies under
// it. Fed each row's longest opaque run from the top, this finds the largest block of rows that share theirs, which
// composing copies rather than blends.
class OpaqueBlockFinder {
 public:
  void Add(int y, OpaqueRun run) {
    if (run.Left == mBlock.Left && run.Right == mBlock.Right && y == mBlock.Bottom) {
      mBlock.Bottom = y + 1;
    } else {
      mBlock = {run.Left, y, run.Right, y + 1};
    }
    if (mBlock.Area() > mLargest.Area()) mLargest = mBlock;
  }

  IntRect Largest() const { return mLargest; }

 private:
  IntRect mLargest;
  IntRect mBlock;
};

}  // namespace gfx
