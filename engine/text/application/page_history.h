#pragma once

#include <optional>
#include <vector>

#include "platform/uefi/hii.h"

// The way by which the user came to the current page. A page is remembered by its form, since its index may change
// when a driver replaces its forms.
class TuiPageHistory {
 public:
  // The page from which this one was entered, if that still exists.
  std::optional<UINT16> Find(UINT16 page) const;
  // Coming back to a page forgets those that were entered from it.
  void Push(UINT16 page);
  void Clear() { mEntries.clear(); }

 private:
  struct PAGE_HISTORY_ENTRY {
    EFI_HII_HANDLE Handle;
    UINT16 FormId;

    bool operator==(const PAGE_HISTORY_ENTRY&) const = default;
  };

  static PAGE_HISTORY_ENTRY EntryOf(UINT16 page);

  std::vector<PAGE_HISTORY_ENTRY> mEntries;
};
