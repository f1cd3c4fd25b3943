// The stored form of LegacyDevOrder: one group of devices after the other.
#pragma once

#include <optional>
#include <vector>

#include "base/byte_writer.h"
#include "base/pool.h"

struct LegacyGroup {
  // An entry is a row of the BBS table. A disabled one has bits in its high byte, as has the cache's marker.
  static constexpr UINT16 kDisabled = 0xFF00;
  static constexpr UINTN kHeaderSize = 6;

  static bool IsEnabled(UINT16 entry) { return (entry & kDisabled) == 0; }
  static UINT16 BbsIndex(UINT16 entry) { return entry & ~kDisabled; }

  // Nothing when the group is damaged or does not lie wholly inside.
  static std::optional<LegacyGroup> At(Bytes order, UINTN offset);

  bool Enables(UINT16 bbsIndex) const;
  UINTN Size() const { return kHeaderSize + Entries.size() * sizeof(UINT16); }
  void AppendTo(ByteWriter& order) const;

  UINT32 Type = 0;
  std::vector<UINT16> Entries;
};

struct LegacyGroups {
  explicit LegacyGroups(Bytes order);

  std::vector<LegacyGroup> Sound;  // up to the first damaged group
  bool Damaged = false;
};

PoolBuffer LegacyOrderReadStored(UINT32* attributes = nullptr);
