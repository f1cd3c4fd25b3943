#pragma once

#include <string>
#include <vector>

#include "base/bytes.h"

// An image that the server offers.
struct IDX_DATA {
  std::u16string Name;
  UINT64 Version = 0;
  UINT16 Year = 0;
  UINT8 Month = 0;
  UINT8 Day = 0;
  // The folder, with the separators that the index used and none at its end.
  std::u16string ROMPath;
};

struct FirmwareIndex {
  // The first entry with the highest version. Of an empty index, version 0.
  IDX_DATA Newest;
  UINTN EntryCount = 0;
};

// Reads up to 20 entries, and stops before one that is incomplete or whose path could not be requested.
FirmwareIndex AnalyzeIdx(Bytes text);
