/*
 * Describes the Tools and Exit tabs, whose entries mostly start something instead of editing a
 * setting. Command makes such an entry a link to the form it is already on, inside a condition
 * that carries the key of the action. The memory page is plain text, formatted from constants when
 * the menus are built.
 */
#include "base/format.h"
#include "board/menus/menus.h"

// clang-format off
namespace board::menus {
namespace {

// The keys of the setup driver's exit actions.
enum ExitAction : UINT16 {
  // The numbers are shared with the setup driver and have a gap at 8, so each is written out.
  // Renumbering one would make its entry ask for another action.
  kSaveAndExit = 1,
  kExitWithoutSaving = 2,
  kSaveValues = 3,
  kLoadPreviousValues = 4,
  kLoadOptimizedDefaults = 5,
  kSaveUserDefaults = 6,
  kRestoreUserDefaults = 7,
  kReviewSaveAndReset = 9,
  kResetWithoutSaving = 10,
  kUpdateFirmware = 0x27,
};

Item Exit(ExitAction action, Phrase prompt, Phrase help) {
  return Command(kFormExit, gExitAction, action, std::move(prompt), std::move(help));
}

Item ProfileTexts(Phrase title, const MemoryProfile& profile) {
  // The text shows entries 0, 1, 3 and 4 of the timings and passes over entry 2. For the voltage,
  // 1350 mV gives 1 and 350, so "1.350V"; the padding to three digits keeps 1050 mV from reading
  // "1.50V".
  const auto& clocks = profile.Timings;
  return Group({
    Subtitle(std::move(title)),
    Text(u"Frequency", FormatWideString(u"%d MHz", profile.Megahertz)),
    Text(u"Timings", FormatWideString(u"%d-%d-%d-%d", clocks[0], clocks[1], clocks[3], clocks[4])),
    Text(u"Voltage", FormatWideString(u"%d.%03dV", profile.Millivolts / 1000, profile.Millivolts % 1000)),
  });
}

Item MemoryModulesMenu() {
  return Submenu(kFormMemoryModules, u"Memory Module Information", {
    Text(u"Manufacturer", kModuleMaker),
    Text(u"Module Size", FormatWideString(u"%d x %d MB", kModuleCount, kModuleMegabytes)),
    Text(u"Standard Frequency", FormatWideString(u"%d MHz", kModuleMegahertz)),
    ProfileTexts(u"Profile#1", kMemoryProfiles[0]),
    ProfileTexts(u"Profile#2", kMemoryProfiles[1]),
  }).Help(u"Show what the memory modules say about themselves.");
}

}  // namespace

Item ToolsTab() {
  Item update = Command(kFormTools, gExitAction, kUpdateFirmware, u"SY Flash Utility",
                        u"Update the BIOS from a USB drive or over the Internet.");
  // Command returns the condition, so the mark has to go on the link inside it.
  update.Scope.front().AdministratorOnly();
  return Submenu(kFormTools, u"Tools", {
    update,
    Action(u"Overclock Profile").Interactive(kQuestionOverclockProfile).AdministratorOnly()
        .Help(u"Save the tuning and fan settings to a USB drive, or load them from one."),
    MemoryModulesMenu(),
  });
}

Item ExitTab() {
  // The shell entry tests gShell, not gExitAction, so its key 1 does not clash with kSaveAndExit.
  return Submenu(kFormExit, u"Exit", {
    Exit(kLoadOptimizedDefaults, u"Load Optimized Defaults", u"Put every setting back to its default."),
    Exit(kReviewSaveAndReset, u"Save Changes & Reset", u"Review the changes, save them and restart."),
    Exit(kExitWithoutSaving, u"Discard Changes & Exit", u"Leave setup without saving."),
    Separator(),
    Exit(kSaveAndExit, u"Save Changes & Exit", u"Save the changes and go on to boot; restart only if a change needs it."),
    Exit(kResetWithoutSaving, u"Discard Changes & Reset", u"Restart without saving."),
    Exit(kSaveValues, u"Save Changes", u"Save the changes and stay in setup."),
    Exit(kLoadPreviousValues, u"Discard Changes", u"Go back to the saved settings and stay in setup."),
    Separator(),
    Exit(kSaveUserDefaults, u"Save as User Defaults", u"Keep the present settings as your own defaults."),
    Exit(kRestoreUserDefaults, u"Restore User Defaults", u"Put every setting back to your own defaults."),
    Separator(),
    Command(kFormExit, gShell, 1, u"Launch EFI Shell from a Drive", u"Start Shell.efi from the first drive that has it."),
  });
}

}  // namespace board::menus
