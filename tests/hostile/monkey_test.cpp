// MONKEY_ACTIONS=100000 makes these long. Each visit has its own seed, counted up from MONKEY_SEED.
#include "tests/hostile/monkey.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "base/variables.h"
#include "board/setup/overclock_profile.h"
#include "engine/boot/boot_flow.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/variables/board_setup.h"
#include "engine/core/variables/defaults.h"
#include "gui/pages/advanced/advanced_page.h"
#include "gui/pages/board/favourites.h"
#include "gui/pages/board/start_page.h"
#include "gui/pages/easy/easy_page.h"
#include "gui/pages/easy/fan_page.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/update_utility.h"
#include "tests/support/folders.h"
#include "tests/support/network.h"
#include "tests/support/shell.h"
#include "tests/support/used_board.h"

namespace {

constexpr int kLongestVisit = 400;

decltype(EFI_RUNTIME_SERVICES::ResetSystem) gResetSystem;

int Setting(const char* name, int standard) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : standard;
}

// Setup returns when its own reset does. The update utility would wait for ever.
void EFIAPI SkipWarmReset(EFI_RESET_TYPE type, EFI_STATUS status, UINTN size, const void* data) {
  if (type != EfiResetWarm) gResetSystem(type, status, size, data);
}

class MonkeyInSetup : public testing::Test {
 protected:
  MonkeyInSetup() {
    InstallSystems(machine);
    stick.Put(u"\\profiles\\damaged.CMO", BytesOf("no profile"));
    stick.Put(u"\\damaged.CAP", BytesOf("no capsule"));
  }

  bool InSetup() const { return gSetupActive && machine.Resets() == resets && !SystemRuns(); }

  // Few walks would find the remote pages and the deepest forms, so the visits start on each in turn.
  void OpenNextPage() {
    static constexpr void (*kPages[])() = {ModeSwitchHotKeyF7,
                                           FanPageHotKeyF6,
                                           FavHotKeyF3,
                                           board::OpenOverclockProfiles,
                                           UpdateUtilityMain,
                                           StartShowBootPriority,
                                           [] { PageMakeCurrent(gStartPageRoot); }};
    std::vector<SETUP_PAGE_RECORD*> forms;
    for (const auto& page : gSetupPageList) {
      if (PageCanBeShown(*page) && PageHasTab(*PagePath(*page).front())) forms.push_back(page.get());
    }
    if (gShownPage != gAdvancedPageRoot) machine.Press(Key::F7);
    if (seed % 2 == 0) return machine.Start(kPages[seed / 2 % std::size(kPages)]);
    machine.Start([form = forms.at(seed / 2 % forms.size())] { PageSelectForm(*form); });
  }

  // Returns how often it acted before setup ended.
  int Visit(int actions) {
    std::printf("visit %d, %d actions to go\n", seed, actionsLeft);
    std::fflush(stdout);
    OpenNextPage();
    Monkey monkey(machine, seed);
    int done = 0;
    for (; done < actions && InSetup() && !HasFailure(); ++done) {
      monkey.Act();
      const auto heard = [this] { return machine.Firmware().Keys.Idle() || !InSetup(); };
      EXPECT_TRUE(machine.WaitUntil(heard, 10min)) << "deaf after action " << done;
      EXPECT_TRUE(BootOrderIsWhole(machine)) << "after action " << done;
    }
    return done;
  }

  // From wherever the monkey has got to, the keyboard must lead back to a main page.
  void BackOut() {
    const auto isOut = [this] {
      return !InSetup() || (!gModalPopup && (SetupPageIsShown() || gShownPage == gStartPageRoot));
    };
    machine.MovePointer(0, 0);
    // Some pages ask before they close, and Esc answers no.
    std::mt19937 random(seed);
    for (int tries = 0; tries < 200 && !isOut(); ++tries)
      machine.Press(tries > 3 && random() % 3 == 0 ? Key::Enter : Key::Esc);
    if (isOut()) return;
    const std::string picture = testing::TempDir() + "monkey-" + std::to_string(seed) + ".png";
    machine.Screenshot().SavePng(picture);
    FAIL() << "trapped, as " << picture << " shows";
  }

  void PowerCycle() {
    machine.PowerCycle();
    resets = machine.Resets();
  }

  // The monkey may have set a password, left no time for DEL, or asked for the update utility in place of setup.
  void ClearTheWay() {
    machine.Variables().Set(u"Timeout", kBoardSetupGuid, {});
    machine.Variables().Set(kUpdateRequestName, kUpdateRequestGuid, {});
    machine.Variables().Set(kPasswordDataName, kPasswordDataGuid, BytesOf(SETUP_PASSWORD_DATA{}));
  }

  // Another driver's, older than the options: it names one that is gone.
  void SetOlderDefaultOrder() {
    constexpr UINT16 kOrder[] = {9, 2, 1, 0, kTopNumber};
    machine.Variables().Set(u"DefaultBootOrder", kDefaultBootOrderGuid, BytesOf(kOrder), kVolatileBoot);
  }

  static constexpr UINT16 kTopNumber = 0xFFFF;

  Machine machine;
  host::Disk& stick = machine.AttachUsbStick();
  int resets = 0;
  int seed = Setting("MONKEY_SEED", 1);
  int actionsLeft = Setting("MONKEY_ACTIONS", 2000);
};

TEST_F(MonkeyInSetup, LeavesABoardThatBoots) {
  const auto capsule = ReadBinaryFile(BuildPath("host/stick/VANTA-1003.CAP"));
  const auto archive = MakeZip("NEW.CAP", capsule);
  stick.Put(u"\\good.CAP", capsule);
  for (; actionsLeft > 0 && !HasFailure(); ++seed) {
    Network network;
    network.AddCard();
    OfferUpdate(network, archive);
    SetOlderDefaultOrder();
    ASSERT_NO_FATAL_FAILURE(machine.EnterSetup());
    actionsLeft -= Visit(std::min(actionsLeft, kLongestVisit));
    BackOut();
    if (InSetup()) machine.Press(Key::F10, Key::Enter);
    EXPECT_TRUE(BootOrderIsWhole(machine));
    EXPECT_EQ(stick.OpenFiles(), 0U);
    PowerCycle();
    ClearTheWay();
  }
  machine.PowerOn();
  // With every option disabled, setup is what comes.
  EXPECT_TRUE(machine.WaitUntil([] { return SystemRuns() || gSetupActive; }, 1min));
}

TEST_F(MonkeyInSetup, CopesWithScrambledSettings) {
  for (; actionsLeft > 0 && !HasFailure(); ++seed) {
    machine.PrepareBoard();
    std::mt19937 random(seed);
    for (auto variable : std::vector(machine.Variables().All())) {
      if (variable.Name.starts_with(u"Boot") || random() % 2 == 0) continue;
      if (random() % 4 == 0) variable.Data.resize(random() % (2 * variable.Data.size()) % 4096);
      const UINT32 oneIn = 1 + random() % 8;
      for (UINT8& byte : variable.Data) {
        if (random() % oneIn == 0) byte = std::array<UINT32, 3>{0, 0xFF, UINT8(random())}[random() % 3];
      }
      machine.Variables().Set(variable.Name, variable.Guid, variable.Data, variable.Attributes);
    }
    ClearTheWay();
    ASSERT_NO_FATAL_FAILURE(machine.EnterSetup());
    actionsLeft -= Visit(std::min(actionsLeft, kLongestVisit / 4));
    BackOut();
    if (InSetup()) machine.Press(Key::F10, Key::Enter);
    PowerCycle();
  }
}

// Setup that a fast boot opens has read only the first boot option, here a disabled one, so that the fast boot finds
// nothing to start and gives way to setup. Another option has the number that a marker would take.
TEST_F(MonkeyInSetup, KeepsTheOptionsThatAFastBootDidNotRead) {
  const std::vector<UINT8> disabled = machine.Variables().Data(u"Boot0002");
  machine.Variables().Set(FormatWideString(u"Boot%04X", kTopNumber), EFI_GLOBAL_VARIABLE,
                          machine.Variables().Data(u"Boot0001"));
  for (; actionsLeft > 0 && !HasFailure(); ++seed) {
    constexpr UINT16 kOrder[] = {2, kTopNumber, 0, 1};
    machine.Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOf(kOrder));
    machine.Variables().Set(u"Boot0002", EFI_GLOBAL_VARIABLE, disabled);
    machine.Variables().Set(u"BootFlow", kBootFlowGuid, BytesOf(BootFlowCode::FastBoot), kVolatileBoot);
    SetOlderDefaultOrder();
    machine.PowerOn();
    ASSERT_TRUE(machine.WaitUntil(SetupPageIsShown, 1min)) << "setup did not open";
    actionsLeft -= Visit(std::min(actionsLeft, kLongestVisit / 4));
    BackOut();
    if (InSetup()) machine.Press(Key::F10, Key::Enter);
    EXPECT_TRUE(BootOrderIsWhole(machine));
    PowerCycle();
    ClearTheWay();
  }
}

// Caches fill during a first visit, but the same visit over again must come to need no more.
TEST_F(MonkeyInSetup, LeaksNothing) {
  const auto blocksAfterVisit = [this]() -> UINTN {
    ClearTheWay();
    BootOptionsBuild();
    machine.Start([] { Ignore(GraphicalSetupEnter()); });
    actionsLeft -= Visit(kLongestVisit / 4);
    BackOut();
    if (InSetup()) SetupLeave();
    return machine.WaitUntil([this] { return machine.Finished(); }, 2s) ? machine.Pool().BlocksInUse() : 0;
  };
  for (UINTN most = 0; actionsLeft > 0 && !HasFailure(); ++seed) {
    if (most == 0) {
      PowerCycle();
      ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
      gResetSystem = std::exchange(gRuntimeServices->ResetSystem, SkipWarmReset);
    }
    UINTN blocks = 0;
    for (int repeats = 0; (blocks = blocksAfterVisit()) > most; most = blocks) {
      ASSERT_LT(++repeats, 6) << "the pool keeps growing, last by " << blocks - most << " blocks";
    }
    most = blocks;
  }
}

}  // namespace
