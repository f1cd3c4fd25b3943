#include "engine/core/options/legacy_groups.h"

#include <algorithm>

#include "base/variables.h"
#include "engine/core/options/legacy_order.h"

std::optional<LegacyGroup> LegacyGroup::At(Bytes order, UINTN offset) {
  ByteReader reader(order);
  reader.Skip(offset);
  LegacyGroup group{.Type = reader.LittleEndian32(), .Entries = {}};
  const UINT16 length = reader.LittleEndian16();  // counts itself
  if (length == 0 || length % sizeof(UINT16) != 0) return std::nullopt;
  ByteReader entries(reader.Bytes(length - sizeof(length)));
  if (reader.Overran()) return std::nullopt;
  while (!entries.AtEnd()) group.Entries.push_back(entries.LittleEndian16());
  return group;
}

bool LegacyGroup::Enables(UINT16 bbsIndex) const { return std::ranges::count(Entries, bbsIndex) != 0; }

void LegacyGroup::AppendTo(ByteWriter& order) const {
  order.LittleEndian32(Type).LittleEndian16(Size() - sizeof(Type)).Append(ElementBytes(Entries));
}

LegacyGroups::LegacyGroups(Bytes order) {
  for (UINTN offset = 0; offset < order.size(); offset += Sound.back().Size()) {
    auto group = LegacyGroup::At(order, offset);
    Damaged = !group;
    if (Damaged) return;
    Sound.push_back(std::move(*group));
  }
}

PoolBuffer LegacyOrderReadStored(UINT32* attributes) {
  return ReadVariableToPool(u"LegacyDevOrder", kLegacyDevOrderGuid, attributes);
}
