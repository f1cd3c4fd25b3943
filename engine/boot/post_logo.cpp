#include "engine/boot/post_logo.h"

#include "base/firmware_files.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/hot_keys.h"
#include "engine/core/console_strings.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/hooks.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/board_setup.h"
#include "engine/text/screen/bgrt.h"
#include "engine/text/screen/post_images.h"
#include "engine/text/screen/post_screen.h"
#include "engine/text/security/password_gates.h"
#include "platform/uefi/board_hooks.h"
#include "resources/strings.h"

namespace {

constexpr UINT64 kHotKeyPollPeriod = Milliseconds(500);

bool ScreenIsVeryLarge() {
  const Resolution screen = GopGetResolution().value_or(Resolution{});
  return screen.Width >= 3840 || screen.Height >= 2160;
}

UINT8 PromptSetting() {
  BOARD_SETUP_DATA setup;
  return EFI_ERROR(BoardSetupRead(setup)) ? 0 : setup.ShowSetupPrompt;
}

EFI_STATUS DrawLogo() {
  PoolBuffer logo;
  RETURN_IF_ERROR(ReadFirmwareFileRawSection(PostLogoFileGuid, logo));
  const auto settings = ReadVariableAs<SETUP_PASSWORD_DATA>(kPasswordDataName, kPasswordDataGuid);
  gLogoScaleMode = settings && settings->Logo == LogoMode::FullScreen;
  if (gLogoScaleMode) Ignore(GopModeSelectFromEdid());
  LogoTrackingStart();
  return PostDrawImage(logo, gLogoScaleMode ? IMAGE_ALIGN_TOP : IMAGE_ALIGN_CENTER, 0, 0, true);
}

void DrawBadges(EFI_OEM_BADGING_PROTOCOL& badges) {
  UINT32 instance = 0;
  UINT32 format = 0;
  UINT32 alignment = 0;
  UINT8* data = nullptr;
  UINTN size = 0;
  UINTN x = 0;
  UINTN y = 0;
  while (!EFI_ERROR(badges.FetchImage(&badges, &instance, &format, &data, &size, &alignment, &x, &y))) {
    const PoolBuffer image(data, size);
    Ignore(PostDrawImage(image, static_cast<IMAGE_ALIGN>(alignment), x, y, false));
  }
}

void DrawPrompt() {
  constexpr UINTN kBottomMargin = 60;
  constexpr UINT32 kGrey = 0x989898;
  constexpr UINT32 kBlack = 0;
  if (ScreenIsVeryLarge() || PromptSetting() != 1) return;
  Ignore(gPostUi.DrawGraphicsString(GetConsoleString(kStrPostPrompt).c_str(), 0, kBottomMargin, IMAGE_ALIGN_BOTTOM,
                                    kGrey, kBlack));
}

}  // namespace

void PostDrawLogoAndPrompt() {
  const bool drawn = !EFI_ERROR(DrawLogo());
  for (EFI_HANDLE handle : LocateHandles<EFI_OEM_BADGING_PROTOCOL>()) {
    DrawBadges(*HandleProtocol<EFI_OEM_BADGING_PROTOCOL>(handle));
  }
  LogoTrackingStop();
  if (drawn && gLogoScaleMode) BgrtInstall(LogoCaptureBmp(), LogoBounds().X, LogoBounds().Y);
  if (drawn) DrawPrompt();
  if (const auto screen = GopGetResolution()) {
    gLogoScreenWidth = screen->Width;
    gLogoScreenHeight = screen->Height;
  }
}

void PostDrawPromptPicture() {
  PoolBuffer picture;
  if (!ScreenIsVeryLarge() || PromptSetting() == 0) return;
  if (EFI_ERROR(ReadFirmwareFileRawSection(PostPromptPictureFileGuid, picture))) return;
  gLogoScaleMode = false;
  Ignore(PostDrawImage(picture, IMAGE_ALIGN_BOTTOM, 0, 0, false));
}

void PostShowLogo() {
  HotKeyBuildBootList();
  // Reading the screen back, and freeing the copy, cost more than drawing the logo: only a prompt needs it.
  const bool mayPrompt = (gConsoleMask & CONSOLE_GRAPHICS_OUTPUT) && BootPasswordPending();
  const ScreenCapture logo = mayPrompt ? GopCaptureScreen() : ScreenCapture{};
  if (HookInvokeBootPassword()) GopRestoreScreen(logo);

  if (gPostHotKeyTimer) return;
  if (!EFI_ERROR(gPostHotKeyTimer.StartTimer(TimerPeriodic, kHotKeyPollPeriod, PollHotKeys))) {
    gPostHotKeyTimer.Signal();
  }
}
