#include "update/firmware_update.h"

#include "base/event.h"
#include "base/format.h"
#include "base/protocols.h"
#include "engine/boot/setup_access.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/board_setup.h"
#include "gui/pages/board/board_variables.h"
#include "gui/pages/board/usb_files.h"
#include "gui/pages/popups/message_box.h"
#include "platform/runtime/processor.h"
#include "platform/uefi/console.h"
#include "resources/strings.h"
#include "settings.h"
#include "update/capsule.h"
#include "update/flash_session.h"
#include "update/tool_page.h"

namespace {

using Verdict = FlashSession::Verdict;

constexpr UINTN kSettleMicroseconds = 500'000;
constexpr UINT64 kResetDelay = Seconds(5);

// An empty password gives the keys back. Either way, those that are waiting are dropped.
void LockConsole(std::u16string_view password, bool resetKeyboard = false) {
  if (auto* control = LocateProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>()) {
    Ignore(control->LockStdIn(control, std::u16string(password).c_str()));
  }
  Ignore(gSystemTable->ConIn->Reset(gSystemTable->ConIn, resetKeyboard));
}

[[noreturn]] void AnnounceSuccessAndReset() {
  Ignore(gBootServices->Stall(kSettleMicroseconds));
  Event timer;
  Ignore(timer.StartTimer(TimerRelative, kResetDelay, ResetCold, TPL_NOTIFY));
  LockConsole(kFlashConsolePassword, true);
  MsgBoxShow({kStrUpdateNoTitle, kStrUpdateSucceeded});
  ResetCold();
}

// Returns only after a failure, with its reason.
std::u16string FlashAndReset(FlashSession& session) {
  LockConsole(kFlashConsolePassword);
  ShowFlashProgress(0);
  const std::optional<std::u16string> failure = session.FlashFirmwareImage(ShowFlashProgress);
  if (!failure) AnnounceSuccessAndReset();
  HideFlashProgress();
  LockConsole(u"");
  return *failure;
}

bool ConfirmImage(const std::u16string& preface, const FirmwareIdentity& image) {
  const std::u16string details =
      FormatWideString(GetHiiString(kStrUpdateImageDetails), image.Model, image.Version, image.Date);
  return MsgBoxShowWithText(GetHiiString(kStrUpdateAskFlash), preface + details, MessageBoxType::YesNo);
}

void OfferUpdate(Bytes file, bool downloaded) {
  FlashSession session(file);
  if (const Verdict verdict = session.LoadFlashDriverFromImage(); verdict != Verdict::Accepted) {
    MsgBoxShow({kStrUpdateTitle, verdict == Verdict::NoDriver ? kStrUpdateNotUefi : kStrUpdateNotProper});
    return;
  }
  const FirmwareIdentity image = FlashProtocolIdentity().value_or(FirmwareIdentity{});
  ShowNewFirmwareInfo(image);
  if (!ConfirmImage(downloaded ? GetHiiString(kStrNetDownloaded) + u'\n' : u"", image)) return;
  if (!downloaded) ShowCapsuleName(FormatWideString(u"%s-VELK-%s.CAP", image.Model, image.Version));
  const std::u16string failure = FlashAndReset(session);
  MsgBoxShowWithText(GetHiiString(kStrUpdateFlashFailed), failure);
}

// New firmware measures differently, and a TPM then keeps a drive's key to itself.
bool DrivesMayBeSealed() {
  const BOARD_SETUP_DATA* cached = CachedBoardSetup();
  BOARD_SETUP_DATA stored;
  return cached && !cached->TpmAbsent && !EFI_ERROR(BoardSetupRead(stored)) && stored.TpmActiveStatus == 1;
}

}  // namespace

void UpdateFromFile(std::u16string_view path) {
  if (DrivesMayBeSealed() && !MsgBoxShow({kStrUpdateNotice, kStrUpdateEncryptionNotice}, MessageBoxType::YesNo)) return;
  if (!MsgBoxShow({kStrUpdateTitle, kStrUpdateAskRead}, MessageBoxType::YesNo)) return;
  const PoolBuffer file = UsbFileReadAll(UsbFileOpen(gUsbDriveList, path));
  if (!file.empty()) return OfferUpdate(file, false);
  MsgBoxShow({kStrUpdateTitle, kStrUpdateReadFailed});
}

void UpdateFromDownload(Bytes file) { OfferUpdate(file, true); }

void UpdateFromCapsule() {
  if (FlashSession session(FindCapsuleFirmwareImage()); session.LoadFlashDriverFromImage() == Verdict::Accepted) {
    FlashAndReset(session);
  }
  MsgBoxShow({kStrUpdateNoTitle, kStrUpdateCapsuleFailed});
}

void ResetCold() {
  constexpr UINT16 kPostCodePort = 0x80;
  constexpr UINT8 kAwaitingReset = 0x55;

  gRuntimeServices->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  for (;; CpuPause()) PortWrite8(kPostCodePort, kAwaitingReset);
}
