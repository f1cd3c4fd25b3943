#include "engine/text/screen/post_screen.h"

#include "base/firmware_files.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "engine/core/hii_strings.h"
#include "engine/core/hooks.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/board_setup.h"
#include "engine/text/boot_road.h"
#include "engine/text/screen/bgrt.h"
#include "engine/text/screen/post_images.h"
#include "engine/text/screen/post_messages.h"
#include "engine/text/screen/post_progress.h"
#include "engine/text/screen/screen.h"

UINT8 gQuietBoot;

namespace {

bool LogoCoversText() { return gQuietBoot && gGraphicsOutput; }

UINT8 ReadLogoMode() {
  const PoolBuffer data = ReadVariableToPool(kPasswordDataName, kPasswordDataGuid);
  return data.size() >= sizeof(SETUP_PASSWORD_DATA) ? data[offsetof(SETUP_PASSWORD_DATA, Logo)] : 0;
}

// A smaller console decides the screen's size; a larger one is switched to ours, unless that would disturb the logo.
void AgreeOnTextMode(bool maySwitch) {
  if (!gSystemTable->ConOut) return;
  const ScreenSize console = ScreenQueryConsoleSize().value_or(kFallbackScreenSize);
  if (console.Columns < gScreenColumns && console.Rows < gScreenRows) {
    ScreenSetSize(console);
  } else if (maySwitch && console.Columns > gScreenColumns && console.Rows > gScreenRows) {
    ScreenSetTextMode();
  }
}

void DrawLogo() {
  gBootPhase = BootPhase::Logo;
  ConsoleControlSetMode(EfiConsoleControlScreenGraphics);
  HookInvoke(HOOK_DRAW_POST_LOGO, PostDrawLogoAndPrompt);
  gProgressBar.GraphicsReady = true;
  if (gProgressBar.Active) Ignore(gPostUi.AdvanceProgressBar());
}

void ShowTextScreenUnlessQuiet() {
  if (!gSystemTable->ConOut || LogoCoversText()) return;
  PostRemoveLogo();
  PostScreenRedraw();
}

// Returns the rows that the picture covers, at the top of the centred text area.
UINTN DrawTextScreenPicture() {
  const auto screen = GopGetResolution();
  PoolBuffer file;
  if (!screen || EFI_ERROR(ReadFirmwareFileRawSection(PostTextLogoFileGuid, file))) return 0;
  const INTN x = static_cast<INTN>(screen->Width - gScreenColumns * kCellWidth) / 2;
  const INTN y = static_cast<INTN>(screen->Height - gScreenRows * kCellHeight) / 2;
  Resolution size;
  Ignore(PostDrawImage(file, IMAGE_ALIGN_TOP_LEFT, x, y, /*allowModeChange=*/false, &size));
  return (size.Height + kCellHeight - 1) / kCellHeight;
}

}  // namespace

void PostScreenInitialize() {
  gConsoleControl = LocateProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>();
  LanguageInitList();
  gQuietBoot = ReadLogoMode();
  AgreeOnTextMode(/*maySwitch=*/!gQuietBoot);
  if (gQuietBoot && (gConsoleMask & CONSOLE_GRAPHICS_OUTPUT)) DrawLogo();
  if (!gSystemTable->ConOut) return;
  ShowTextScreenUnlessQuiet();
  HookInvoke(HOOK_POST_SCREEN_READY);
}

void PostScreenRedraw() {
  if (!gSystemTable->ConOut) return;
  const bool inPost = gBootPhase <= BootPhase::GraphicalSetup;
  if (inPost) gBootPhase = BootPhase::TextPost;
  ConsoleControlSetMode(EfiConsoleControlScreenText);
  AgreeOnTextMode(/*maySwitch=*/true);
  ScreenClearConsole();
  BgrtInvalidateLogo();
  if (!inPost) return;
  PostMessageAreaPlace(DrawTextScreenPicture());
  HookInvoke(HOOK_POST_SCREEN_REDRAWN);
}

void PostRemoveLogo() {
  GopClearScreen();
  BgrtInvalidateLogo();
}

ScreenCapture GopCaptureScreen() {
  GopLocate();
  return gQuietBoot ? GopReadScreen() : ScreenCapture{};
}

void GopRestoreScreen(const ScreenCapture& capture) {
  if (!capture.Pixels.empty() && gGraphicsOutput) {
    ConsoleControlSetMode(EfiConsoleControlScreenGraphics);
    GopWriteScreen(capture);
  }
  ShowTextScreenUnlessQuiet();
}
