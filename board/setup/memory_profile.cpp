#include "board/setup/memory_profile.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "board/setup/edited_settings.h"

namespace board {
namespace {

UINT8 EFIAPI GetState() { return (1 << std::size(kMemoryProfiles)) - 1; }
void EFIAPI SetSelection(UINT8 option) { SelectMemoryProfile(option); }
void EFIAPI GetSelection(UINT8* option);

MEMORY_PROFILE_INFO_PROTOCOL gProtocol = {GetState, SetSelection, GetSelection, {}};

void NameProfile(UINT8 option) {
  if (option >= kNoMemoryProfile) return StoreWideText(gProtocol.ProfileName, u"Disabled");
  const auto& [megahertz, millivolts, clocks] = kMemoryProfiles[option];
  StoreWideText(gProtocol.ProfileName,
                FormatWideString(u"DDR4-%d %d-%d-%d-%d %d.%02dV", megahertz, clocks[0], clocks[1], clocks[3], clocks[4],
                                 millivolts / 1000, millivolts % 1000 / 10));
}

void EFIAPI GetSelection(UINT8* option) {
  const TuningSettings* tuning = EditedTuning();
  const bool chosen = tuning != nullptr && tuning->MemoryProfile < kNoMemoryProfile;
  *option = chosen ? tuning->MemoryProfile : MEMORY_PROFILE_INFO_PROTOCOL::kNoSelection;
  NameProfile(*option);
}

}  // namespace

EFI_STATUS InstallMemoryProfiles() { return InstallProtocol(gProtocol); }

void SelectMemoryProfile(UINT8 option) {
  TuningSettings* tuning = EditedTuning();
  if (tuning == nullptr) return;
  static_assert(kAuto == 0);
  const MemoryProfile profile = option < kNoMemoryProfile ? kMemoryProfiles[option] : MemoryProfile{};
  tuning->MemoryProfile = std::min(option, kNoMemoryProfile);
  tuning->MemoryMegahertz = profile.Megahertz;
  tuning->SupplyMillivolts[kMemorySupply] = profile.Millivolts;
  std::ranges::copy(profile.Timings, tuning->Timings);
  NameProfile(option);
}

}  // namespace board
