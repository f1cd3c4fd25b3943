/*
 * Saves and loads an overclock profile while writes, reads or allocations fail, and checks that
 * the outcome is reported and costs no data. Each test brings the page to where a single Enter
 * starts the work, and Sweep repeats that Enter with another call failing. Besides asking the
 * test's own judge, Sweep demands that files are closed and that the stored variables are as the
 * fixture found them.
 */
#include <gmock/gmock.h>

#include "engine/core/forms/questions.h"
#include "resources/strings.h"
#include "tests/hostile/fault_sweep.h"
#include "tests/support/forms_driver.h"
#include "tests/support/used_board.h"

namespace {

using Contents = std::vector<UINT8>;

constexpr CHAR16 kFile[] = u"\\a.CMO";

// On the profile page, with a profile on the stick in which power saving is on.
class ProfileFaults : public testing::Test {
 protected:
  ProfileFaults() {
    InstallSystems(machine);
    machine.EnterSetup();
    machine.Choose(u"Power Saving Mode", u"Enabled");
    machine.Activate(u"Overclock Profile");
    machine.Press(Key::F2, u'a', Key::Enter, Key::Enter);
    // What an undisturbed save of these settings writes, for comparison with later files.
    profile = stick.Get(kFile).value();
    variables = machine.Variables().All();
  }

  bool ShowsOneOf(std::initializer_list<EFI_STRING_ID> texts) {
    return std::ranges::any_of(texts, [this](EFI_STRING_ID text) { return machine.Shows(text); });
  }

  void Sweep(host::Fault& fault, EFI_STATUS status, Failing failing, const std::function<void()>& judge) {
    SweepFault(
        fault, status, failing, [this] { machine.Press(Key::Enter); },
        [&] {
          EXPECT_EQ(stick.OpenFiles(), 0U);
          EXPECT_TRUE(machine.Variables().All() == variables);
          judge();
        });
  }

  Machine machine;
  host::Disk& stick = machine.AttachUsbStick();
  Contents profile;
  std::vector<host::VariableStore::Variable> variables;
};

TEST_F(ProfileFaults, NeverCostBothTheOldFileAndTheNew) {
  const Contents old(100, 0x55);
  stick.Put(kFile, old);
  // Stops short of the Enter that saves, which is left to the road.
  machine.Press(Key::F2, u'a');
  const auto judge = [&] {
    if (machine.Shows(u"BIOS settings saved")) {
      EXPECT_EQ(stick.Get(kFile), profile);
      // A second file would be a leftover of the saving.
      EXPECT_EQ(stick.Files().size(), 1U);
    } else {
      EXPECT_TRUE(ShowsOneOf({kStrProfileNotSaved, kStrDriveNotSupported}));
      // The new contents may stand under another name, as long as they or the old file survive.
      EXPECT_TRUE(stick.Get(kFile) == old || stick.Get(stick.Files().at(0)) == profile);
    }
  };
  Sweep(stick.Writes, EFI_DEVICE_ERROR, Failing::Once, judge);
  Sweep(stick.Writes, EFI_DEVICE_ERROR, Failing::ForGood, judge);
  Sweep(machine.Pool().Allocations(), EFI_OUT_OF_RESOURCES, Failing::Once, judge);
}

TEST_F(ProfileFaults, LoadAllOrNothingAndSayWhich) {
  machine.Press(Key::Esc, Key::Enter);
  // The opposite of what the profile holds, so that the control tells whether it was loaded.
  machine.Choose(u"Power Saving Mode", u"Disabled");
  machine.Activate(u"Overclock Profile");
  machine.Click(u"a.CMO");
  ASSERT_TRUE(machine.Shows(kStrProfileAskLoad));
  const auto judge = [&] {
    const bool loaded = machine.Shows(kStrProfileLoaded);
    // Success and failure must not show together, nor may both be missing: either way the two
    // sides would be equal.
    EXPECT_NE(loaded, ShowsOneOf({kStrProfileNotRead, kStrProfileNotLoaded}));
    EXPECT_EQ(ControlReadNumber(FindControl(u"Power Saving Mode")), loaded);
  };
  Sweep(stick.Reads, EFI_DEVICE_ERROR, Failing::Once, judge);
  Sweep(machine.Pool().Allocations(), EFI_OUT_OF_RESOURCES, Failing::Once, judge);
}

}  // namespace
