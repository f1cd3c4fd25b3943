#pragma once

#include "platform/uefi/types.h"

// Small blocks, carved from runs of memory that the caller hands in, and hands back once none of their blocks is in
// use. The firmware's pool takes thousands of instructions to hand out a block and as many to take it back, and the
// driver makes thousands of small ones as setup opens; this takes tens. The caller keeps out notifications, which may
// allocate too, and gets the runs outside of that, since the firmware does not hand out memory at every priority.
class SmallBlocks {
 public:
  static constexpr UINTN kLargest = 1024;
  static constexpr UINTN kRunBytes = 64 * 1024;
  static constexpr UINTN kAlignment = 16;

  constexpr SmallBlocks() = default;
  SmallBlocks(const SmallBlocks&) = delete;
  SmallBlocks& operator=(const SmallBlocks&) = delete;

  // Aligned to kAlignment; null when no run has room for that size (at most kLargest): then AddRun and ask again. Of
  // the kAlignment bytes before a block, the last is the caller's and the others are this one's.
  void* Allocate(UINTN size);
  // A run of kRunBytes, aligned to kAlignment, for blocks of that size.
  void AddRun(void* run, UINTN size);
  // Returns a run that no longer holds a block in use and is not needed, for the caller to let go of; else null.
  void* Free(void* block);

 private:
  struct Run;
  static constexpr UINTN kClasses = 20;

  static Run*& RunOf(void* block);
  void Unlink(Run& run);
  void LinkFirst(Run& run);

  // For each class of sizes, the runs that have room.
  Run* mWithRoom[kClasses] = {};
};
