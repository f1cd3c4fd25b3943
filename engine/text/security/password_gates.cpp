#include "engine/text/security/password_gates.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/status_codes.h"
#include "base/variables.h"
#include "engine/core/console_strings.h"
#include "engine/text/boot_road.h"
#include "engine/text/screen/screen.h"
#include "engine/text/screen/text_layout.h"
#include "engine/text/security/password_box.h"
#include "engine/text/security/password_store.h"
#include "resources/strings.h"

AccessLevel gAccessLevel;

namespace {

constexpr UINTN kAttempts = 3;
constexpr UINT32 kVerifyingPasswordCode = 0x03051006;
constexpr UINT32 kInvalidPasswordCode = 0x03051001;

enum class Gate : UINT32 { Boot, Setup };

// With no administrator password, whoever knows the user's is the administrator.
AccessLevel LevelOf(std::u16string_view text) {
  const PASSWORD_INSTALLED_MASK match = PasswordIdentify(text);
  if (match == PASSWORD_NONE) return AccessLevel::Undecided;
  const bool restricted = match == PASSWORD_USER && PasswordGetInstalled() == PASSWORD_BOTH;
  return restricted ? AccessLevel::User : AccessLevel::Administrator;
}

AccessLevel AskUntilRight(PasswordField field, UINTN attempts) {
  SecretText text(kPasswordLength);
  while (attempts > 0) {
    const EFI_STATUS status = PasswordReadText(text, field);
    if (status == EFI_ABORTED) continue;
    if (status == EFI_TIMEOUT) break;
    if (const AccessLevel level = LevelOf(text.View()); level != AccessLevel::Undecided) return level;
    if (--attempts > 0) PasswordShowError(kPasswordLength, kStrInvalidPassword, field, AwaitEnter::Yes);
  }
  return AccessLevel::Undecided;
}

void PasswordPromptAtBoot(UINTN attempts) {
  AnnounceProtocolGuid(PasswordPromptEnterEvent);
  SendStatusCode(EFI_PROGRESS_CODE, kVerifyingPasswordCode);
  PasswordDropQueuedKeys();
  const PoolPtr<SCREEN_BUFFER> saved = ScreenSave();
  const UINTN width = std::max(kPasswordLength, TextCells(GetConsoleString(kStrInvalidPassword)));
  const PasswordField field = PasswordDrawBox(kStrEnterPassword, width);

  if (const AccessLevel level = AskUntilRight(field, attempts); level != AccessLevel::Undecided) {
    ScreenClear();
    ScreenFlush();
    SystemAccessWrite(level);
    AnnounceProtocolGuid(level == AccessLevel::User ? PasswordUserValidEvent : PasswordAdminValidEvent);
  } else {
    AnnounceProtocolGuid(PasswordInvalidEvent);
    SendStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, kInvalidPasswordCode);
    PasswordShowError(kPasswordLength, kStrInvalidPassword, field, AwaitEnter::No);
  }
  AnnounceProtocolGuid(PasswordPromptExitEvent);
  if (saved) *gScreenActive = *saved;
}

void PassOrHalt(Gate gate) {
  UINTN attempts = kAttempts;
  if (auto* other = PostUiOverrideConnect()) {
    gAccessLevel = AccessLevel{other->PromptPassword(static_cast<UINT32>(gate), &attempts, 0)};
  } else {
    PasswordPromptAtBoot(attempts);
  }
  if (gAccessLevel != AccessLevel::Undecided) return;
  while (true) PasswordAwaitKey();
}

}  // namespace

bool BootPasswordPending() {
  return gAccessLevel == AccessLevel::Undecided && (PasswordGetInstalled() & PASSWORD_USER);
}

bool PostCheckBootPassword() {
  if (!BootPasswordPending()) return false;
  PassOrHalt(Gate::Boot);
  return true;
}

void SetupCheckPassword() {
  // Another driver may open its forms before the boot gate has run, and the level set here would silence that gate.
  BootPasswordPolicyGate();
  if (gAccessLevel != AccessLevel::Undecided) return;
  if (PasswordGetInstalled() & PASSWORD_ADMINISTRATOR) {
    PassOrHalt(Gate::Setup);
  } else {
    SystemAccessWrite(AccessLevel::Administrator);
  }
}

void SystemAccessWrite(AccessLevel level) {
  gAccessLevel = level;
  if (level == AccessLevel::Undecided) return;
  const UINT8 restricted = level == AccessLevel::User;
  WriteMarker(u"SystemAccess", kSystemAccessGuid, kVolatileBoot, BytesOf(restricted));
}
