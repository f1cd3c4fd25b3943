#include "engine/text/application/page_history.h"

#include <algorithm>

#include "engine/core/forms/records.h"

TuiPageHistory::PAGE_HISTORY_ENTRY TuiPageHistory::EntryOf(UINT16 page) {
  const SETUP_PAGE_RECORD* record = PageGetRecord(page);
  return record ? PAGE_HISTORY_ENTRY{record->Handle, record->FormId} : PAGE_HISTORY_ENTRY{};
}

std::optional<UINT16> TuiPageHistory::Find(UINT16 page) const {
  const auto entry = std::ranges::find(mEntries, EntryOf(page));
  if (entry == mEntries.end() || entry == mEntries.begin()) return std::nullopt;
  const auto [handle, formId] = *std::prev(entry);
  const SETUP_PAGE_RECORD* previous = PageFindByHandle(handle, formId);
  return previous ? std::optional(previous->Index) : std::nullopt;
}

void TuiPageHistory::Push(UINT16 page) {
  const PAGE_HISTORY_ENTRY entry = EntryOf(page);
  mEntries.erase(std::ranges::find(mEntries, entry), mEntries.end());
  mEntries.push_back(entry);
}
