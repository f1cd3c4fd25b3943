#include "engine/boot/boot_flow_table.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/variables.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_launch.h"
#include "engine/boot/hot_keys.h"
#include "engine/core/console_strings.h"
#include "engine/core/forms/board_forms.h"
#include "engine/core/forms/records.h"
#include "engine/core/options/boot_paths.h"
#include "engine/core/variables/board_setup.h"
#include "engine/text/dialogs/post_dialogs.h"
#include "engine/text/images/blt_image.h"
#include "engine/text/screen/post_images.h"
#include "engine/text/screen/post_screen.h"
#include "engine/text/screen/screen.h"
#include "engine/text/security/password_gates.h"
#include "engine/text/security/password_store.h"
#include "platform/uefi/board_hooks.h"
#include "platform/uefi/console.h"

namespace {

constexpr EFI_GUID kTpmBootFlowGuid = Guid("B6460A49-0AC1-484F-AE58-F16EB239DB3D");
constexpr EFI_GUID kShellFile = Guid("C57AD6B7-0515-40A8-9D21-551652854E37");

EFI_STATUS BootFlowBootMenuCallback() {
  const PASSWORD_INSTALLED_MASK installed = PasswordGetInstalled();
  if (installed == PASSWORD_USER || (installed == PASSWORD_BOTH && gAccessLevel == AccessLevel::User))
    return EFI_SUCCESS;
  BOARD_SETUP_DATA setup;
  RETURN_IF_ERROR(BoardSetupRead(setup));
  if (setup.BootMenuDisabled == 1) return EFI_SUCCESS;
  gBootPhase = BootPhase::BootMenu;
  gEnterSetupRequest = true;
  return EFI_SUCCESS;
}

EFI_STATUS BootFlowHotKeyBootCallback() {
  return gHotKeyBootOption ? BootOptionBootByNumber(*gHotKeyBootOption) : EFI_NOT_FOUND;
}

EFI_STATUS BootFlowHandlerCallback() { return gHotKeyHandler ? gHotKeyHandler() : EFI_SUCCESS; }

EFI_STATUS BootFlowImageCallback() {
  auto* board = LocateProtocol<BOARD_BOOT_IMAGE_PROTOCOL>();
  if (!board) return EFI_NOT_FOUND;
  UINTN x = 0;
  UINTN y = 0;
  const UINT8* file = nullptr;
  RETURN_IF_ERROR(board->GetImage(board, &x, &y, &file));
  if (file && file[0] == 'B' && file[1] == 'M') {
    // The protocol gives no size, so the file's own header must.
    const UINT32 size = ReadAt<UINT32>({file + 2, sizeof(UINT32)}, 0);
    if (BltImage image; !EFI_ERROR(BmpDecodeToBlt({file, size}, image))) {
      PostBlitAligned(image.Pixels.data(), IMAGE_ALIGN_ABSOLUTE, image.Width, image.Height, x, y, image.Width);
    }
  }
  return board->Finish(board);
}

EFI_STATUS BootFlowSetCode7Callback() {
  gBootFlowValue = BootFlowCode::FastBoot;
  return EFI_SUCCESS;
}

struct SetupPageName {
  UINT16 Class = 0;  // 0 for no page
  UINT16 Subclass = 0;
  UINT16 FormId = 0;
};

struct BOOT_FLOW_RECORD {
  BootFlowCode Code;
  SetupPageName Page{};
  EFI_STRING_ID Message = 0;
  UINT16 MessageSeconds = 0;
  bool KeepWaiting = false;
  bool RetryAfterFallback = false;
  bool RemovableFallback = false;
  bool NoSetup = false;
  EFI_STATUS (*Callback)() = nullptr;
};

constexpr SetupPageName kMainPage{.Class = 1, .FormId = kFirstFormId};

using enum BootFlowCode;
constexpr BOOT_FLOW_RECORD gBootFlowTable[] = {
    {.Code = Normal},
    {.Code = UpdatePage, .Page = kMainPage},
    {.Code = UpdatePageAgain, .Page = kMainPage},
    {.Code = ErrorPage, .Page = {.Class = 0xF00C, .FormId = 1}, .KeepWaiting = true, .RemovableFallback = true},
    {.Code = RecoveryPage, .Page = {.Class = 0x40, .FormId = 1}, .RemovableFallback = true},
    {.Code = FlashPage, .Page = {.Class = 0x79, .FormId = 1}, .RemovableFallback = true},
    {.Code = SetupForOs, .Page = kMainPage, .RemovableFallback = true},
    {.Code = BoardImage, .Callback = BootFlowImageCallback},
    {.Code = HotKeyBoot, .Callback = BootFlowHotKeyBootCallback},
    {.Code = BootMenu, .Callback = BootFlowBootMenuCallback},
    {.Code = ClaimedHotKey, .Callback = BootFlowHandlerCallback},
    {.Code = NoSetup, .RetryAfterFallback = true, .NoSetup = true},
    {.Code = FastBoot, .RemovableFallback = true, .NoSetup = true, .Callback = BootFlowSetCode7Callback},
};

const BOOT_FLOW_RECORD* CurrentRow() {
  const auto* row = std::ranges::find(gBootFlowTable, BootFlowCurrentCode(), &BOOT_FLOW_RECORD::Code);
  return row != std::end(gBootFlowTable) ? row : nullptr;
}

void BootFlowGotoPage(SetupPageName name) {
  for (const auto& page : gSetupPageList) {
    if (page->FormId != name.FormId || page->FormSet >= gSetupFormSetList.size()) continue;
    const SETUP_FORMSET_ROW& formSet = gSetupFormSetList[page->FormSet];
    if (formSet.Class != name.Class || formSet.Subclass != name.Subclass) continue;
    gEnterSetupRequest = true;
    gSetupFirstPage = page->Index;
    return;
  }
}

void ShowMessage(const BOOT_FLOW_RECORD& row) {
  ConsoleControlSetMode(EfiConsoleControlScreenText);
  auto* console = gSystemTable->ConOut;
  if (!console) return;
  Ignore(console->Reset(console, false));
  ScreenSetSize(ScreenQueryConsoleSize().value_or(kFallbackScreenSize));
  ScreenClear();
  EFI_EVENT timeout = nullptr;
  Ignore(TuiInfoBox(u"", GetConsoleString(row.Message).c_str(), row.MessageSeconds, &timeout));
}

}  // namespace

BootFlowCode BootFlowCurrentCode() {
  const BootFlowCode code = ReadVariableAs<BootFlowCode>(u"TPMBootFlow", kTpmBootFlowGuid).value_or(Normal);
  return code != Normal ? code : BootFlowReadCode();
}

EFI_STATUS BootFlowDispatch() {
  const BOOT_FLOW_RECORD* row = CurrentRow();
  if (!row) return EFI_SUCCESS;
  const EFI_STATUS status = row->Callback ? row->Callback() : EFI_SUCCESS;
  if (row->Message != 0) ShowMessage(*row);
  if (row->Page.Class != 0) BootFlowGotoPage(row->Page);
  if (row->NoSetup) {
    gEnterSetupRequest = false;
    return EFI_NOT_STARTED;
  }
  return row->KeepWaiting ? EFI_UNSUPPORTED : status;
}

EFI_STATUS BootFlowLaunchRemovable() {
  const BOOT_FLOW_RECORD* row = CurrentRow();
  if (!row) return EFI_SUCCESS;
  if (row->Page.Class != 0) {
    BootFlowGotoPage(row->Page);
    return EFI_NOT_STARTED;
  }
  if (row->RemovableFallback) {
    Ignore(BootLaunchFilePath(kRemovableMediaLoader));
    AnnounceProtocolGuid(gBootFallbackSignalGuid);
    Ignore(BootLaunchFirmwareFile(kShellFile));
  }
  return row->RetryAfterFallback ? EFI_NOT_STARTED : EFI_UNSUPPORTED;
}
