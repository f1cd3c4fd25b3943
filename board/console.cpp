/*
 * Serves the console control protocol and turns the firmware's extended keystrokes into key-code
 * records. InstallConsole must fill gInput, the remembered graphics mode and the wait event before
 * it installs the protocols, since the callbacks use them without a check. LockStdIn and ReadKey
 * share the lock: while a password is set, ReadKey still takes keys from the firmware but gives
 * them to the matcher instead of the caller.
 */
#include "board/console.h"

#include "base/protocols.h"
#include "base/text.h"
#include "board/trace.h"
#include "platform/uefi/console.h"
#include "platform/uefi/graphics.h"

namespace board {
namespace {

EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* gInput;
EFI_CONSOLE_CONTROL_SCREEN_MODE gScreenMode = EfiConsoleControlScreenText;
// The firmware's text console is laid out for this graphics mode, and does not notice another.
UINT32 gTextGraphicsMode;
// Input is locked while this is not empty.
std::u16string gLockPassword;
UINTN gCharactersMatched;
IdleTrace gKeysIdle{u"keys idle"};

EFI_STATUS EFIAPI GetMode(EFI_CONSOLE_CONTROL_PROTOCOL*, EFI_CONSOLE_CONTROL_SCREEN_MODE* mode, BOOLEAN* hasGraphics,
                          BOOLEAN* inputLocked) {
  if (mode != nullptr) *mode = gScreenMode;
  if (hasGraphics != nullptr) *hasGraphics = true;
  if (inputLocked != nullptr) *inputLocked = !gLockPassword.empty();
  return EFI_SUCCESS;
}

void RestoreTextGraphicsMode() {
  auto* graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (graphics != nullptr && graphics->Mode->Mode != gTextGraphicsMode)
    Ignore(graphics->SetMode(graphics, gTextGraphicsMode));
}

EFI_STATUS EFIAPI SetMode(EFI_CONSOLE_CONTROL_PROTOCOL*, EFI_CONSOLE_CONTROL_SCREEN_MODE mode) {
  if (mode == EfiConsoleControlScreenText) RestoreTextGraphicsMode();
  // The exchange stores the new mode and yields the old one, so a repeated request leaves the
  // screen and cursor alone. The graphics mode above is restored even then, because it may have
  // changed without a call here.
  if (std::exchange(gScreenMode, mode) == mode) return EFI_SUCCESS;
  auto* output = gSystemTable->ConOut;
  Ignore(mode == EfiConsoleControlScreenText ? output->ClearScreen(output) : output->EnableCursor(output, false));
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI LockStdIn(EFI_CONSOLE_CONTROL_PROTOCOL*, const CHAR16* password) {
  gLockPassword = TextOrEmpty(password);
  gCharactersMatched = 0;
  return EFI_SUCCESS;
}

void MatchLockPassword(CHAR16 typed) {
  // The password must not be empty here. With "ab" set, typing a, x, a, b takes the count through
  // 1, 0, 1, 2, and reaching the full length clears the password, which is what unlocks input.
  gCharactersMatched = typed == gLockPassword[gCharactersMatched] ? gCharactersMatched + 1 : 0;
  if (gCharactersMatched == gLockPassword.size()) gLockPassword.clear();
}

EFI_STATUS EFIAPI ResetKeys(KeyCodeInputProtocol*, BOOLEAN extended) { return gInput->Reset(gInput, extended); }

EFI_STATUS EFIAPI ReadKey(KeyCodeInputProtocol*, KEY_RECORD* key) {
  EFI_KEY_DATA data{};
  const EFI_STATUS status = gInput->ReadKeyStrokeEx(gInput, &data);
  gKeysIdle.Polled(!EFI_ERROR(status));
  RETURN_IF_ERROR(status);
  if (!gLockPassword.empty()) {
    MatchLockPassword(data.Key.UnicodeChar);
    // The key that completes the password is withheld as well, so the caller first sees the key
    // after it.
    return EFI_NOT_READY;
  }
  *key = {data.Key, data.KeyState};
  return EFI_SUCCESS;
}

EFI_CONSOLE_CONTROL_PROTOCOL gConsoleControl{GetMode, SetMode, LockStdIn};
KeyCodeInputProtocol gKeyCodes{ResetKeys, ReadKey};

}  // namespace

EFI_STATUS InstallConsole() {
  gInput = HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gSystemTable->ConsoleInHandle);
  if (gInput == nullptr) return EFI_NOT_FOUND;
  if (const auto* graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) gTextGraphicsMode = graphics->Mode->Mode;
  gKeyCodes.WaitForKey = gInput->WaitForKeyEx;
  RETURN_IF_ERROR(InstallProtocol(gSystemTable->ConsoleInHandle, gKeyCodes));
  return InstallProtocol(gConsoleControl);
}

}  // namespace board
