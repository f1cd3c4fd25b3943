#include "platform/runtime/small_blocks.h"

namespace {

constexpr UINTN kFirstSteppedClass = 8;
constexpr UINTN kClassesPerDoubling = 4;

// Steps of 16 bytes up to 128, then four steps for each doubling: 160, 192, 224, 256, 320, ... 1024.
UINTN ClassOf(UINTN size) {
  constexpr UINTN kStep = SmallBlocks::kAlignment;
  if (size <= kFirstSteppedClass * kStep) return size == 0 ? 0 : (size - 1) / kStep;
  UINTN doubling = 0;
  while (size > (2 * kFirstSteppedClass * kStep) << doubling) ++doubling;
  const UINTN base = (kFirstSteppedClass * kStep) << doubling;
  const UINTN step = base / kClassesPerDoubling;
  return kFirstSteppedClass + doubling * kClassesPerDoubling + (size - base - 1) / step;
}

UINTN SizeOfClass(UINTN sizeClass) {
  constexpr UINTN kStep = SmallBlocks::kAlignment;
  if (sizeClass < kFirstSteppedClass) return (sizeClass + 1) * kStep;
  const UINTN doubling = (sizeClass - kFirstSteppedClass) / kClassesPerDoubling;
  const UINTN base = (kFirstSteppedClass * kStep) << doubling;
  return base + ((sizeClass - kFirstSteppedClass) % kClassesPerDoubling + 1) * (base / kClassesPerDoubling);
}

}  // namespace

struct SmallBlocks::Run {
  Run* Next;
  Run* Previous;
  void* Freed;  // a list through the first word of each block
  UINT32 Class;
  UINT32 InUse;
  UINT32 Untouched;  // the blocks from this one on have never been handed out
  UINT32 Capacity;

  // Each slot is a header, which names the run, and the block.
  static constexpr UINTN kFirstSlot = 64;
  UINTN SlotBytes() const { return kAlignment + SizeOfClass(Class); }
  UINT8* Slot(UINTN index) { return reinterpret_cast<UINT8*>(this) + kFirstSlot + index * SlotBytes(); }
};

SmallBlocks::Run*& SmallBlocks::RunOf(void* block) {
  return *reinterpret_cast<Run**>(static_cast<UINT8*>(block) - kAlignment);
}

void* SmallBlocks::Allocate(UINTN size) {
  Run* run = size <= kLargest ? mWithRoom[ClassOf(size)] : nullptr;
  if (!run) return nullptr;
  void* block = run->Freed;
  if (block) {
    run->Freed = *static_cast<void**>(block);
  } else {
    block = run->Slot(run->Untouched++) + kAlignment;
  }
  if (++run->InUse == run->Capacity) Unlink(*run);
  RunOf(block) = run;
  return block;
}

void SmallBlocks::AddRun(void* memory, UINTN size) {
  static_assert(sizeof(Run) <= Run::kFirstSlot && sizeof(void*) <= kAlignment - 1);
  auto* run = static_cast<Run*>(memory);
  *run = {.Class = static_cast<UINT32>(ClassOf(size))};
  run->Capacity = static_cast<UINT32>((kRunBytes - Run::kFirstSlot) / run->SlotBytes());
  LinkFirst(*run);
}

void* SmallBlocks::Free(void* block) {
  Run* run = RunOf(block);
  if (run->InUse-- == run->Capacity) LinkFirst(*run);
  *static_cast<void**>(block) = run->Freed;
  run->Freed = block;
  // The last run with room stays, so that a block made and freed over and over does not take a run each time.
  const bool another = mWithRoom[run->Class] != run || run->Next;
  if (run->InUse != 0 || !another) return nullptr;
  Unlink(*run);
  return run;
}

void SmallBlocks::Unlink(Run& run) {
  (run.Previous ? run.Previous->Next : mWithRoom[run.Class]) = run.Next;
  if (run.Next) run.Next->Previous = run.Previous;
  run.Next = run.Previous = nullptr;
}

void SmallBlocks::LinkFirst(Run& run) {
  Run*& first = mWithRoom[run.Class];
  run.Next = first;
  run.Previous = nullptr;
  if (first) first->Previous = &run;
  first = &run;
}
