#include "engine/core/variables/field_log.h"

#include <algorithm>
#include <utility>

namespace {

// Past this many writes without a look a page evaluates every row again, which is as quick as sorting through them.
constexpr size_t kMostWrites = 4096;

struct WriteLog {
  std::vector<VARIABLE_FIELD> Fields;
  UINT64 First = 0;  // the position of Fields[0]; what came before is lost
};

WriteLog gWrites;
VarCacheReadRecorder* gRecorder = nullptr;

VARIABLE_FIELD FieldAt(UINT32 index, size_t offset, size_t size) {
  if (offset >= VARIABLE_FIELD::kWhole || size >= VARIABLE_FIELD::kWhole - offset) return {index, 0};
  return {index, static_cast<UINT32>(offset), static_cast<UINT32>(size)};
}

}  // namespace

UINT64 VarCacheWriteCount() { return gWrites.First + gWrites.Fields.size(); }

std::optional<std::span<const VARIABLE_FIELD>> VarCacheWritesSince(UINT64 position) {
  if (position < gWrites.First || position > VarCacheWriteCount()) return std::nullopt;
  return std::span<const VARIABLE_FIELD>(gWrites.Fields).subspan(position - gWrites.First);
}

void VarCacheForgetWritesBefore(UINT64 position) {
  if (position <= gWrites.First || position > VarCacheWriteCount()) return;
  const auto seen = static_cast<std::ptrdiff_t>(position - gWrites.First);
  gWrites.Fields.erase(gWrites.Fields.begin(), gWrites.Fields.begin() + seen);
  gWrites.First = position;
}

void VarCacheNoteWrite(UINT32 index, size_t offset, size_t size) {
  if (gWrites.Fields.size() == kMostWrites) return VarCacheNoteAnyChange();
  gWrites.Fields.push_back(FieldAt(index, offset, size));
}

void VarCacheNoteAnyChange() {
  // One position more, so that a page that looked just now has missed something too.
  gWrites.First = VarCacheWriteCount() + 1;
  gWrites.Fields.clear();
}

VarCacheReadRecorder::VarCacheReadRecorder() : mOuter(std::exchange(gRecorder, this)) {}

VarCacheReadRecorder::~VarCacheReadRecorder() {
  gRecorder = mOuter;
  if (!mOuter) return;
  mOuter->mFields.insert(mOuter->mFields.end(), mFields.begin(), mFields.end());
  mOuter->mOutside |= mOutside;
}

void VarCacheNoteRead(UINT32 index, size_t offset, size_t size) {
  if (!gRecorder) return;
  const VARIABLE_FIELD field = FieldAt(index, offset, size);
  // An expression often reads the same question more than once.
  if (std::ranges::find(gRecorder->mFields, field) == gRecorder->mFields.end()) gRecorder->mFields.push_back(field);
}

void VarCacheNoteOutsideRead() {
  if (gRecorder) gRecorder->mOutside = true;
}
