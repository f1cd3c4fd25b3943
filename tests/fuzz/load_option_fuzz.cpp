// Whatever a Boot#### or LegacyDevOrder variable holds, what is taken from it lies inside it.
#include <cstdlib>

#include "engine/core/options/boot_options.h"
#include "engine/core/options/device_path_text.h"
#include "engine/core/options/legacy_groups.h"
#include "host/device_paths.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/load_option.h"
#include "tests/support/machine.h"

Seeds MakeSeeds() {
  ByteWriter groups;
  LegacyGroup{2, {0, 1, 0xFF02}}.AppendTo(groups);
  LegacyGroup{3, {4}}.AppendTo(groups);
  return {LoadOption(u"System", Partition(0x1234).AppendFile(u"\\EFI\\loader.efi"), 1, BytesOf(u"quiet")),
          LoadOption(u"Stick", host::UsbPortPath(1), 9, {}), groups.Take()};
}

// Each input is read both as a load option and as legacy groups, whichever seed it grew from.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  static Machine machine;
  const Bytes stored(data, size);
  if (const auto option = LoadOptionParse(stored)) {
    const size_t taken = option->Path.View().size() + option->MorePaths.size() + option->OptionalData.size();
    // The sum has to stay below the size, not just reach it, because the attributes and the path
    // length take up bytes as well.
    if (taken + ElementBytes(option->Description).size() >= size) std::abort();
    if (DevicePath(option->Path.Get()) != option->Path || DevicePathToShortText(option->Path).size() >= 512)
      std::abort();
  }

  ByteWriter rewritten;
  const LegacyGroups groups(stored);
  for (const LegacyGroup& group : groups.Sound) group.AppendTo(rewritten);
  // The sound groups, written back, must equal the start of the input, so a group taken from
  // behind a skipped one would be caught. Without sound groups, two empty ranges are compared.
  if (!SameBytes(rewritten.View(), ByteReader(stored).Bytes(rewritten.Size()))) std::abort();
  return 0;
}
