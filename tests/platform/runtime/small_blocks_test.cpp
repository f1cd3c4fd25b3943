#include "platform/runtime/small_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <vector>

namespace {

// The driver's allocator over runs of the host's memory, counting the runs that it holds.
class Blocks {
 public:
  ~Blocks() {
    for (void* run : mRuns) std::free(run);
  }

  void* Allocate(size_t size) {
    void* block = mBlocks.Allocate(size);
    if (!block) {
      void* run = std::aligned_alloc(SmallBlocks::kAlignment, SmallBlocks::kRunBytes);
      mRuns.insert(run);
      mBlocks.AddRun(run, size);
      block = mBlocks.Allocate(size);
    }
    EXPECT_NE(block, nullptr);
    return block;
  }

  void Free(void* block) {
    if (void* emptied = mBlocks.Free(block)) {
      EXPECT_EQ(mRuns.erase(emptied), 1U);
      std::free(emptied);
    }
  }

  size_t Runs() const { return mRuns.size(); }

 private:
  SmallBlocks mBlocks;
  std::set<void*> mRuns;
};

struct Held {
  unsigned char* Bytes;
  size_t Size;
  unsigned char Fill;
};

TEST(SmallBlocks, KeepEveryBlockApartAndGiveBackTheRunsThatEmpty) {
  Blocks blocks;
  std::mt19937 random(7);
  std::vector<Held> held;
  // Sizes across every class and its edges, a tag in the byte that the caller owns, and frees in no order.
  for (int step = 0; step < 40000; ++step) {
    if (held.empty() || random() % 3 != 0) {
      const size_t size = random() % (SmallBlocks::kLargest + 1);
      auto* bytes = static_cast<unsigned char*>(blocks.Allocate(size));
      ASSERT_EQ(reinterpret_cast<uintptr_t>(bytes) % SmallBlocks::kAlignment, 0U);
      const auto fill = static_cast<unsigned char>(step);
      bytes[-1] = fill;
      std::memset(bytes, fill, size);
      held.push_back({bytes, size, fill});
    } else {
      std::swap(held[random() % held.size()], held.back());
      const Held block = held.back();
      held.pop_back();
      ASSERT_EQ(block.Bytes[-1], block.Fill);
      ASSERT_EQ(std::count(block.Bytes, block.Bytes + block.Size, block.Fill), static_cast<ptrdiff_t>(block.Size));
      blocks.Free(block.Bytes);
    }
  }
  const size_t busy = blocks.Runs();
  for (const Held& block : held) blocks.Free(block.Bytes);
  // One run with room stays for each class of sizes.
  EXPECT_LT(blocks.Runs(), busy);
  EXPECT_LE(blocks.Runs(), 20U);
}

TEST(SmallBlocks, ABlockMadeAndFreedOverAndOverKeepsOneRun) {
  Blocks blocks;
  for (int i = 0; i < 1000; ++i) blocks.Free(blocks.Allocate(100));
  EXPECT_EQ(blocks.Runs(), 1U);
}

}  // namespace
