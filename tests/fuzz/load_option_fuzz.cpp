// Whatever a Boot#### or LegacyDevOrder variable holds, what is taken from it lies inside it.
#include <cstdlib>

#include "engine/core/boot/boot_options.h"
#include "engine/core/boot/device_path_text.h"
#include "engine/core/boot/legacy_groups.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  const Bytes stored(data, size);
  if (const auto option = LoadOptionParse(stored)) {
    const size_t taken = option->Path.View().size() + option->MorePaths.size() + option->OptionalData.size();
    if (taken + ElementBytes(option->Description).size() >= size) std::abort();
    if (DevicePath(option->Path.Get()) != option->Path || DevicePathToShortText(option->Path).size() >= 512) std::abort();
  }

  ByteWriter rewritten;
  const LegacyGroups groups(stored);
  for (const LegacyGroup& group : groups.Sound) group.AppendTo(rewritten);
  if (!SameBytes(rewritten.View(), ByteReader(stored).Bytes(rewritten.Size()))) std::abort();
  return 0;
}
