#include "engine/text/security/hdd_security.h"

#include <algorithm>
#include <vector>

#include "base/event.h"
#include "base/protocols.h"
#include "base/status_codes.h"
#include "base/variables.h"
#include "engine/core/console_strings.h"
#include "engine/text/screen/attributes.h"
#include "engine/text/screen/post_screen.h"
#include "engine/text/screen/screen.h"
#include "engine/text/screen/text_layout.h"
#include "engine/text/security/hdd_devices.h"
#include "engine/text/security/hdd_security_page.h"
#include "engine/text/security/password_box.h"
#include "resources/strings.h"

namespace {

constexpr UINTN kAttempts = 3;
constexpr UINT32 kInvalidDrivePasswordCode = 0x03051004;

Event gHddReadyWatch;
// The first notification also serves the drives that were ready before the watch began.
bool gHddReadyArmed;
bool gHddFrozen;

UINTN CellsOf(UINT16 stringId) { return TextCells(GetConsoleString(stringId)); }

void WriteDriveCount(UINTN count) {
  HDD_SECURITY_PAGE_DATA page{};
  page.DriveCount = static_cast<UINT16>(count);
  WriteMarker(kHddSecurityVariableName, kHddSecurityVariableGuid, kVolatileBoot, BytesOf(page));
}

void AskForPassword(HDD_SECURITY_DEVICE& drive) {
  const PasswordField field = PasswordDrawBox(drive.DisplayId, CellsOf(kStrHddEscForMaster));
  const UINTN promptWidth = std::max(CellsOf(kStrHddEnterUserPassword), kHddPasswordLength);
  SecretText text(kHddPasswordLength);
  for (UINTN attempt = 1; attempt <= kAttempts; ++attempt) {
    if (drive.Status().value_or(0) & kHddAttemptsExpired) {
      const UINTN width = CellsOf(kStrHddPowerCycle);
      return PasswordShowError(width, kStrHddPowerCycle, PasswordDrawBox(drive.DisplayId, width), AwaitEnter::Yes);
    }
    PasswordShowError(promptWidth, kStrHddEnterUserPassword, {field.Column, field.Row - 1}, AwaitEnter::No);
    if (EFI_ERROR(PasswordReadText(text, field))) break;
    if (!EFI_ERROR(HddUnlockWithPassword(text.View(), drive, HddPasswordKind::User))) return;
    if (attempt < kAttempts) PasswordShowError(kHddPasswordLength, kStrInvalidPassword, field, AwaitEnter::Yes);
  }
  PasswordShowError(kHddPasswordLength, kStrHddLocked, field, AwaitEnter::Yes);
  SendStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, kInvalidDrivePasswordCode);
}

void HddSecurityUnlockPrompt(HDD_SECURITY_DEVICE& drive) {
  PasswordDropQueuedKeys();
  AnnounceProtocolGuid(HddPromptEnterEvent);
  const PoolPtr<SCREEN_BUFFER> saved = ScreenSave();
  AskForPassword(drive);
  if (saved) *gScreenActive = *saved;
  AnnounceProtocolGuid(HddPromptExitEvent);
  if (auto* console = gSystemTable->ConOut) {
    Ignore(console->Reset(console, false));
    Ignore(console->SetAttribute(console, kHighlightAttribute));
    Ignore(console->ClearScreen(console));
    ScreenForgetConsole();
  }
}

bool AwaitsPrompt(const HDD_SECURITY_DEVICE& drive) { return drive.Locked && !drive.Prompted; }

void HddSecurityPromptAtBoot(std::span<HDD_SECURITY_DEVICE> drives) {
  if (gHddFrozen || std::ranges::none_of(drives, AwaitsPrompt)) return;
  const ScreenCapture logo = GopCaptureScreen();
  for (HDD_SECURITY_DEVICE& drive : drives) {
    if (!AwaitsPrompt(drive)) continue;
    drive.Prompted = true;
    HddSecurityUnlockPrompt(drive);
  }
  GopRestoreScreen(logo);
}

std::vector<EFI_HANDLE> TakeReadyHandles() {
  std::vector<EFI_HANDLE> handles;
  while (EFI_HANDLE handle = gHddReadyWatch.NextArrival()) handles.push_back(handle);
  if (!std::exchange(gHddReadyArmed, false)) return handles;
  const PoolArray<EFI_HANDLE> all = LocateHandles(HDD_SECURITY_READY_PROTOCOL);
  handles.assign(all.begin(), all.end());
  return handles;
}

void AnnounceUnlockFinished() {
  const PoolArray<EFI_HANDLE> earlier = LocateHandles(HDD_UNLOCK_FINISHED_PROTOCOL);
  EFI_HANDLE handle = nullptr;
  Ignore(earlier.empty()
             ? InstallProtocol(handle, HDD_UNLOCK_FINISHED_PROTOCOL, nullptr)
             : gBootServices->ReinstallProtocolInterface(earlier[0], &HDD_UNLOCK_FINISHED_PROTOCOL, nullptr, nullptr));
}

void HddSecurityReadyNotify() {
  const std::vector<EFI_HANDLE> ready = TakeReadyHandles();
  // The page's variable is there from the first notification on; drives that are ready write it below anyway.
  if (ready.empty()) {
    if (!ReadVariableToPool(kHddSecurityVariableName, kHddSecurityVariableGuid)) WriteDriveCount(0);
    return;
  }

  const std::span<HDD_SECURITY_DEVICE> drives = HddSecurityBuildDeviceList();
  HddSecurityPromptAtBoot(drives);
  WriteDriveCount(drives.size());
  // Only now can the partitions of a drive that was locked be read.
  for (const HDD_SECURITY_DEVICE& drive : drives) {
    Ignore(gBootServices->ConnectController(drive.Handle, nullptr, nullptr, true));
  }
  for (EFI_HANDLE handle : ready) Ignore(InstallProtocol(handle, HDD_SECURITY_PROCESSED_PROTOCOL, nullptr));
  AnnounceUnlockFinished();
}

}  // namespace

bool HddSecurityReadyWatch() {
  if (gHddReadyWatch || EFI_ERROR(gHddReadyWatch.WatchProtocol(HDD_SECURITY_READY_PROTOCOL, HddSecurityReadyNotify))) {
    return false;
  }
  gHddReadyArmed = true;
  gHddReadyWatch.Signal();
  return false;
}

void HddSecurityFreezeAll() {
  HddForgetPasswords();
  if (gHddFrozen) return;
  for (EFI_HANDLE handle : LocateHandles<HDD_SECURITY_PROTOCOL>()) {
    auto* drive = HandleProtocol<HDD_SECURITY_PROTOCOL>(handle);
    if (drive && !EFI_ERROR(drive->SecurityFreezeLock(drive))) gHddFrozen = true;
  }
}
