// Which fields of the current cache were written and which an evaluation read, so that a page evaluates again only
// the rows that read what changed.
#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "platform/uefi/types.h"

struct VARIABLE_FIELD {
  static constexpr UINT32 kWhole = std::numeric_limits<UINT32>::max();

  UINT32 Variable = 0;
  UINT32 Offset = 0;
  UINT32 Size = kWhole;

  UINT64 End() const { return UINT64{Offset} + Size; }
  bool Overlaps(const VARIABLE_FIELD& other) const {
    return Variable == other.Variable && Offset < other.End() && other.Offset < End();
  }
  friend bool operator==(const VARIABLE_FIELD&, const VARIABLE_FIELD&) = default;
};

// A position in the sequence of writes.
UINT64 VarCacheWriteCount();
// The fields written since `position`; none when that is no longer known, because too much was written or anything
// may have changed.
std::optional<std::span<const VARIABLE_FIELD>> VarCacheWritesSince(UINT64 position);

// The one who looks has seen the writes before `position`, and will not ask for them again.
void VarCacheForgetWritesBefore(UINT64 position);

void VarCacheNoteWrite(UINT32 index, size_t offset = 0, size_t size = VARIABLE_FIELD::kWhole);
// A driver was asked, the language or a text changed, forms came or went, the cache was loaded anew: whatever has been
// evaluated may now be different.
void VarCacheNoteAnyChange();

void VarCacheNoteRead(UINT32 index, size_t offset = 0, size_t size = VARIABLE_FIELD::kWhole);
void VarCacheNoteOutsideRead();

// Collects what the evaluations made in its lifetime read. Recorders nest: an inner one's reads are the outer one's
// too.
class VarCacheReadRecorder {
 public:
  VarCacheReadRecorder();
  ~VarCacheReadRecorder();
  VarCacheReadRecorder(const VarCacheReadRecorder&) = delete;
  VarCacheReadRecorder& operator=(const VarCacheReadRecorder&) = delete;

  // Something read what no write to the cache changes, such as the time of day.
  bool ReadOutside() const { return mOutside; }
  const std::vector<VARIABLE_FIELD>& Fields() const { return mFields; }

 private:
  friend void VarCacheNoteRead(UINT32, size_t, size_t);
  friend void VarCacheNoteOutsideRead();

  VarCacheReadRecorder* mOuter;
  std::vector<VARIABLE_FIELD> mFields;
  bool mOutside = false;
};
