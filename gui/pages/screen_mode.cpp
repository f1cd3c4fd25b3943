#include "gui/pages/screen_mode.h"

#include "base/protocols.h"
#include "base/variables.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/variables/board_setup.h"
#include "engine/text/screen/graphics_screen.h"
#include "platform/uefi/device_path.h"

namespace {

constexpr Resolution kLayoutResolution{1024, 768};

std::optional<Resolution> QueryResolution(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics, UINT32 mode) {
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* info = nullptr;
  UINTN size = 0;
  if (EFI_ERROR(graphics.QueryMode(&graphics, mode, &size, &info))) return std::nullopt;
  const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> owned(info);
  return Resolution{info->HorizontalResolution, info->VerticalResolution};
}

// The console's own graphics output has no device path.
EFI_HANDLE FindDisplay() {
  for (EFI_HANDLE handle : LocateHandles<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) {
    if (HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle)) return handle;
  }
  return nullptr;
}

std::optional<Resolution> PreferredResolution(const EFI_EDID_ACTIVE_PROTOCOL& display) {
  constexpr UINT32 kBaseBlockSize = 128;
  constexpr size_t kFeatures = 0x18;
  constexpr UINT8 kHasPreferredTiming = 0x02;
  constexpr size_t kWidth = 0x38;
  constexpr size_t kHeight = 0x3B;

  const UINT8* edid = display.Edid;
  if (!edid || display.SizeOfEdid < kBaseBlockSize || !(edid[kFeatures] & kHasPreferredTiming)) return std::nullopt;
  const auto twelveBits = [edid](size_t low) -> UINTN { return (edid[low + 2] & 0xF0) << 4 | edid[low]; };
  const Resolution preferred{twelveBits(kWidth), twelveBits(kHeight)};
  return preferred.Width * preferred.Height != 0 ? std::optional(preferred) : std::nullopt;
}

// 0 for a mode that will not do.
int Suitability(const Resolution& mode, const std::optional<Resolution>& preferred) {
  if (mode == preferred) return 3;
  if (preferred && mode.Width * preferred->Height == mode.Height * preferred->Width) return 2;
  return mode == kLayoutResolution ? 1 : 0;
}

// Of equally good ones, the last.
std::optional<UINT32> BestMode(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics, const std::optional<Resolution>& preferred) {
  std::optional<UINT32> best;
  int bestSuitability = 1;
  for (UINT32 mode = 0; mode < graphics.Mode->MaxMode; ++mode) {
    const std::optional<Resolution> resolution = QueryResolution(graphics, mode);
    const int suitability = resolution ? Suitability(*resolution, preferred) : 0;
    if (suitability < bestSuitability) continue;
    best = mode;
    bestSuitability = suitability;
  }
  return best;
}

bool WantsFullScreenLogo() {
  const auto stored = ReadVariableAs<SETUP_PASSWORD_DATA>(kPasswordDataName, kPasswordDataGuid);
  return stored && stored->Logo == LogoMode::FullScreen;
}

}  // namespace

void GopSetMode1024() {
  if (!gGraphicsOutput) return;
  for (UINT32 mode = 0; const auto resolution = QueryResolution(*gGraphicsOutput, mode); ++mode) {
    if (resolution->Width != kLayoutResolution.Width) continue;
    // The layout is scaled to whatever mode there is afterwards.
    Ignore(gGraphicsOutput->SetMode(gGraphicsOutput, mode));
    return;
  }
}

EFI_STATUS GopModeSelectFromEdid() {
  const EFI_HANDLE display = FindDisplay();
  if (!display) return EFI_NOT_FOUND;
  const auto* edid = HandleProtocol<EFI_EDID_ACTIVE_PROTOCOL>(display);
  if (edid && !WantsFullScreenLogo()) {
    GopClearScreen();
    return EFI_SUCCESS;
  }
  auto& graphics = *HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(display);
  const std::optional<UINT32> mode = BestMode(graphics, edid ? PreferredResolution(*edid) : std::nullopt);
  if (!mode) return EFI_SUCCESS;
  // Setting a mode clears the screen, so a mode that is set already is only cleared.
  const bool changes = *mode != graphics.Mode->Mode;
  const EFI_STATUS status = changes ? graphics.SetMode(&graphics, *mode) : EFI_SUCCESS;
  if (changes && !EFI_ERROR(status)) {
    GopScreenCleared();
  } else {
    GopClearScreen();
  }
  return status;
}
