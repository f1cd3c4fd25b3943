#include <gtest/gtest.h>

#include <map>

#include "base/text.h"
#include "engine/core/variables/board_setup.h"
#include "gui/pages/model/main_pages.h"
#include "resources/strings.h"
#include "tests/hostile/fault_sweep.h"
#include "tests/support/used_board.h"

namespace {

using Settings = std::map<std::string, std::vector<UINT8>>;

// Without the records that setup keeps for itself, whose loss holds up no save.
Settings StoredSettings(Machine& machine) {
  Settings settings;
  for (const auto& variable : machine.Variables().All()) {
    if (variable.Attributes & EFI_VARIABLE_NON_VOLATILE) settings[Narrow(variable.Name)] = variable.Data;
  }
  for (const char* record : {"BiosEventLog", "FPLayoutOrder", "SetUpdateCountVar"}) settings.erase(record);
  return settings;
}

// If setup comes, which a fault may prevent, it saves all that it shows, changed or not.
void PowerOnAndSave(Machine& machine) {
  machine.PowerOn();
  machine.Press(Key::Delete);
  if (machine.WaitUntil(SetupPageIsShown, 10s)) machine.Press(Key::F10, Key::Enter);
}

void ExpectUnchanged(Machine& machine, const Settings& settings) {
  Settings stored = StoredSettings(machine);
  for (const auto& [name, value] : settings) EXPECT_TRUE(stored[name] == value) << name << " has changed";
}

class SaveFaults : public testing::TestWithParam<const char*> {
 protected:
  SaveFaults() {
    Edit();
    Save();
    saved = StoredSettings(*machine);
    Edit();
    before = StoredSettings(*machine);
    EXPECT_NE(saved, before);
  }

  void Edit() {
    machine.emplace();
    InstallSystems(*machine);
    machine->EnterSetup();
    machine->Choose(u"Fast Boot", u"Disabled");
    machine->Choose(u"Boot Option #1", u"Rescue OS");
    machine->Choose(u"Boot Option #2", u"Disabled");
    machine->Choose(u"OS Type", u"Signed UEFI OS");
    machine->GoTo(Widen(GetParam()));
  }

  void Save() { machine->Press(Key::Enter, Key::Enter); }

  void Judge() {
    Settings stored = StoredSettings(*machine);
    if (!machine->Shows(kStrSaveFailed)) {
      for (const auto& [name, value] : saved) EXPECT_TRUE(stored[name] == value) << name << " is lost in silence";
    }
    for (const auto& [name, value] : before) EXPECT_TRUE(stored.contains(name)) << name << " is gone";
    for (const auto& [name, value] : stored) {
      EXPECT_TRUE(value == before[name] || value == saved[name]) << name << " is neither old nor new";
    }
    EXPECT_TRUE(BootOrderIsWhole(*machine));
    machine->Restart();
    EXPECT_TRUE(machine->WaitUntil(SystemRuns));
  }

  void Sweep(host::Fault& fault, Failing failing) {
    SweepFault(
        fault, EFI_OUT_OF_RESOURCES, failing, [this] { Save(); }, [this] { Judge(); });
  }

  std::optional<Machine> machine;
  Settings before;
  Settings saved;
};

TEST_P(SaveFaults, InVariableWrites) {
  Sweep(machine->Variables().Writes(), Failing::Once);
  Sweep(machine->Variables().Writes(), Failing::ForGood);
}

TEST_P(SaveFaults, InAllocations) { Sweep(machine->Pool().Allocations(), Failing::Once); }

// What cannot be read is not thereby absent, and no default may take its place in the store.
TEST(ReadFaults, CostNoSettingOnTheWayToASave) {
  Machine machine;
  InstallSystems(machine);
  machine.EnterSetup();
  machine.Choose(u"Fast Boot", u"Disabled");
  machine.Choose(u"Boot Option #1", u"Rescue OS");
  machine.Press(Key::F10, Key::Enter);
  machine.Variables().Set(kPasswordDataName, kPasswordDataGuid, BytesOf(SETUP_PASSWORD_DATA{.Logo = LogoMode::Off}));
  const Settings saved = StoredSettings(machine);
  machine.PowerCycle();
  machine.PrepareBoard();
  for (const CHAR16* name : {u"BootOrder", u"Boot0001", u"Timeout", kPasswordDataName}) {
    machine.Variables().FailReads(EFI_SUCCESS, name);
    SweepFault(
        machine.Variables().Reads(), EFI_DEVICE_ERROR, Failing::Once, [&] { PowerOnAndSave(machine); },
        [&] { ExpectUnchanged(machine, saved); });
  }
}

// Nor does a write that the store refuses while the machine boots, into a setup that saves what it shows.
TEST(WriteFaults, CostNoSettingOnTheWayToASave) {
  Machine machine;
  InstallSystems(machine);
  // As an installer leaves it: a new option that the order does not name yet.
  machine.Variables().Set(u"Boot0003", EFI_GLOBAL_VARIABLE, machine.Variables().Data(u"Boot0000"));
  Settings options;
  for (const char* name : {"Boot0000", "Boot0001", "Boot0002", "Boot0003"}) {
    options[name] = machine.Variables().Data(Widen(name));
  }
  const auto judge = [&] {
    ExpectUnchanged(machine, options);
    EXPECT_TRUE(BootOrderIsWhole(machine));
  };
  SweepFault(
      machine.Variables().Writes(), EFI_OUT_OF_RESOURCES, Failing::Once, [&] { PowerOnAndSave(machine); }, judge);
}

INSTANTIATE_TEST_SUITE_P(, SaveFaults, testing::Values("Save Changes & Reset", "Save as User Defaults"));

}  // namespace
