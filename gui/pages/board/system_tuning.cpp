#include "engine/core/variables/save.h"
#include "gui/pages/board/board_info.h"

namespace {

struct Switches {
  UINT8 PowerSaving;
  UINT8 AutomaticOverclock;
  bool operator==(const Switches&) const = default;
};

// The switches as the tuning choice last knew them.
std::optional<Switches> gOcmrRemembered;

std::optional<Switches> CurrentSwitches() {
  const TUNING_SWITCHES* tuning = CachedTuningSwitches();
  if (tuning == nullptr) return std::nullopt;
  return Switches{tuning->PowerSaving, tuning->AutomaticOverclock};
}

void SyTuningApply(TuningChoice choice) {
  TUNING_SWITCHES* tuning = CachedTuningSwitches();
  if (tuning == nullptr || choice >= TuningChoice::Customized) return;
  tuning->PowerSaving = choice == TuningChoice::PowerSaving;
  tuning->AutomaticOverclock = choice == TuningChoice::Optimal;
  SyTuningSnapshot();
}

}  // namespace

std::optional<TuningChoice> GetTuningChoice() {
  const BOARD_SETUP_DATA* setup = CachedBoardSetup();
  if (setup == nullptr) return std::nullopt;
  return static_cast<TuningChoice>(setup->TuningChoice);
}

EFI_STATUS SetTuningChoice(TuningChoice choice) {
  BOARD_SETUP_DATA* setup = CachedBoardSetup();
  if (setup == nullptr) return EFI_NOT_FOUND;
  if (setup->TuningChoice != static_cast<UINT8>(choice)) {
    setup->TuningChoice = static_cast<UINT8>(choice);
    SyTuningApply(choice);
    gResetPending = true;
  }
  return EFI_SUCCESS;
}

void SyTuningSync() {
  BOARD_SETUP_DATA* setup = CachedBoardSetup();
  const std::optional<Switches> current = CurrentSwitches();
  if (setup == nullptr || !current) return;
  if (!gOcmrRemembered) gOcmrRemembered = current;
  if (gOcmrRemembered != current) setup->TuningChoice = static_cast<UINT8>(TuningChoice::Customized);
}

void SyTuningSnapshot() {
  if (const std::optional<Switches> current = CurrentSwitches()) gOcmrRemembered = current;
}
