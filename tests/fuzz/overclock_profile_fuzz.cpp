// Whatever a profile file on a USB drive holds, loading it on the profile page either refuses it or gives settings that
// the pages show and list.
#include <zlib.h>

#include <cstdlib>

#include "base/byte_reader.h"
#include "board/setup/edited_settings.h"
#include "gui/pages/board/settings_listing.h"
#include "gui/pages/model/main_pages.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/machine.h"

using board::TuningSettings;

namespace {

constexpr std::u16string_view kFile = u"\\fuzz.CMO";

struct Profiles {
  Profiles() {
    RemovePictures(machine);
    stick.Put(kFile, {});
    machine.EnterSetup();
    tuning = *board::EditedTuning();
    fans = *board::EditedFans();
    Open();
  }

  void Open() {
    machine.Activate(u"Overclock Profile");
    if (!machine.Shows(u"fuzz.CMO")) std::abort();
  }

  // As the page saves it, after these changes.
  std::vector<UINT8> Saved(const std::function<void(TuningSettings&, FAN_SETTINGS_DATA&)>& change) {
    change(*board::EditedTuning(), *board::EditedFans());
    machine.Press(Key::F2);
    machine.Type(u"seed");
    machine.Press(Key::Enter, Key::Enter);
    return stick.Get(u"\\seed.CMO").value();
  }

  Machine machine;
  host::Disk& stick = machine.AttachUsbStick();
  TuningSettings tuning;
  FAN_SETTINGS_DATA fans;
};

Profiles& Prepared() {
  static Profiles* profiles = new Profiles;
  return *profiles;
}

// A file that the page saved ends in the checksum of all before it.
std::optional<size_t> ChecksumPlace(Bytes file) {
  for (size_t end = file.size() - sizeof(UINT32); end > 0; --end) {
    if (ReadAt<UINT32>(file, end) == crc32(0, file.data(), end)) return end;
  }
  return std::nullopt;
}

}  // namespace

Seeds MakeSeeds() {
  Profiles& profiles = Prepared();
  return {
      profiles.Saved([](auto&, auto&) {}),
      profiles.Saved([](TuningSettings& tuning, FAN_SETTINGS_DATA& fans) {
        tuning.MemoryMegahertz = 3200;
        tuning.MemoryProfile = 1;
        for (auto& timing : tuning.Timings) timing = 0xFF;
        fans.Fans[0].LowerSpeedLimit = 9;
        fans.Fans[1] = {};
      }),
  };
}

// So that the fuzzer need not find the checksum, a file of a saved one's size gets the checksum right.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  static const Seeds saved = MakeSeeds();
  static const size_t checksum = ChecksumPlace(saved[0]).value();
  Profiles& profiles = Prepared();
  std::vector<UINT8> file(data, data + size);
  if (file.size() == saved[0].size()) {
    const UINT32 crc = crc32(0, file.data(), checksum);
    CopyBytes(MutableBytes(file).subspan(checksum, sizeof crc), BytesOf(crc));
  }
  *board::EditedTuning() = profiles.tuning;
  *board::EditedFans() = profiles.fans;
  profiles.stick.Put(kFile, file);

  Machine& machine = profiles.machine;
  machine.Click(u"fuzz.CMO");
  machine.Press(Key::Enter, Key::Enter);
  (void)OcProfileSettingsCollect();
  if (!machine.Shows(u"fuzz.CMO")) {
    machine.Press(Key::Esc, Key::Esc, Key::Esc);
    if (!SetupPageIsShown()) std::abort();
    profiles.Open();
  }
  return 0;
}
