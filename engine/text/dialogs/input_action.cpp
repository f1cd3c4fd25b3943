#include "engine/text/dialogs/input_action.h"

#include <utility>

#include "base/protocols.h"
#include "engine/core/hooks.h"
#include "engine/text/dialogs/key_map.h"
#include "platform/runtime/processor.h"

TUI_INPUT_ACTION* gTuiInputAction;

namespace {

constexpr UINT64 kTickPeriod = Milliseconds(100);
constexpr UINT64 kKeyWait = Milliseconds(50);

// Positions in the UEFI keyboard layout.
constexpr UINT32 kEfiKeyCapsLock = 31;
constexpr UINT32 kEfiKeyNumLock = 85;
constexpr UINT32 kEfiKeyScrollLock = 103;

// Above application level waiting is refused; the caller then simply polls.
bool WaitTimesOut(EFI_EVENT keyEvent) {
  Event timeout;
  if (EFI_ERROR(timeout.StartTimer(TimerRelative, kKeyWait))) return false;
  EFI_EVENT events[] = {keyEvent, timeout.Get()};
  UINTN fired = 0;
  return !EFI_ERROR(gBootServices->WaitForEvent(std::size(events), events, &fired)) && fired == 1;
}

}  // namespace

TUI_ACTION_CODE TUI_ACTION::Code() const {
  if (Kind == TUI_KIND_KEY) return HookInvokeKeyMap(Key);
  return Kind == TUI_KIND_MOUSE ? HookInvokeMouseMap(&Mouse) : TUI_ACT_NONE;
}

bool TUI_ACTION::Matches(const POPUP_HOT_KEY& hotKey) const {
  const bool named = hotKey.ScanCode != 0 || hotKey.UnicodeChar != 0 || hotKey.ShiftState != 0;
  return named && Kind == TUI_KIND_KEY && Key.Key.ScanCode == hotKey.ScanCode && Character() == hotKey.UnicodeChar &&
         KeyShiftStateMatches(Key.KeyState.KeyShiftState, hotKey.ShiftState);
}

bool TUI_ACTION::IsSilentKey() const {
  const bool lockKey = Key.EfiKey == kEfiKeyCapsLock || Key.EfiKey == kEfiKeyNumLock || Key.EfiKey == kEfiKeyScrollLock;
  return Kind == TUI_KIND_KEY && Character() == 0 && (lockKey || Key.Key.ScanCode == SCAN_NULL);
}

TUI_INPUT_ACTION::TUI_INPUT_ACTION() {
  Ignore(mTickTimer.StartTimer(TimerPeriodic, kTickPeriod, [this] { ++mPendingTicks; }));
}

EFI_STATUS TUI_INPUT_ACTION::GetAction() {
  if (Kind != TUI_KIND_NONE) return EFI_SUCCESS;
  CpuPause();
  if (mPendingTicks != 0) {
    Kind = TUI_KIND_TIMER;
    Ticks = std::exchange(mPendingTicks, 0);
    return EFI_SUCCESS;
  }
  KEY_RECORD key{};
  if (EFI_ERROR(ReadKeyWithTimeout(key))) return EFI_UNSUPPORTED;
  Kind = TUI_KIND_KEY;
  Key = key;
  return EFI_SUCCESS;
}

TUI_ACTION* TuiModalInput::Next() {
  mInput.ClearAction();
  return EFI_ERROR(mInput.GetAction()) ? nullptr : &mInput;
}

EFI_STATUS ReadKeyWithTimeout(KEY_RECORD& key) {
  auto* keyboard = HandleProtocol<KeyCodeInputProtocol>(gSystemTable->ConsoleInHandle);
  if (!keyboard) return EFI_UNSUPPORTED;
  if (WaitTimesOut(keyboard->WaitForKey)) return EFI_NOT_READY;
  RETURN_IF_ERROR(keyboard->ReadKey(keyboard, &key));
  if (key.IsStateOnly()) return EFI_NOT_READY;
  KEY_RECORD queued{};
  while (!EFI_ERROR(keyboard->ReadKey(keyboard, &queued)) && !queued.IsStateOnly()) {
  }
  return EFI_SUCCESS;
}
