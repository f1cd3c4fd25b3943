// Keys, timer ticks and mouse events as the text objects receive them.
#pragma once

#include <optional>

#include "base/event.h"
#include "engine/text/dialogs/key_map.h"
#include "platform/uefi/post_ui.h"

enum TUI_ACTION_KIND : UINT16 { TUI_KIND_NONE, TUI_KIND_KEY, TUI_KIND_TIMER, TUI_KIND_MOUSE };

struct TUI_ACTION {
  TUI_ACTION_KIND Kind = TUI_KIND_NONE;
  KEY_RECORD Key{};
  UINT32 Ticks = 0;  // tenths of a second since the last timer action
  MOUSE_ACTION_DATA Mouse;

  // What a key or mouse action means, according to the hooks.
  TUI_ACTION_CODE Code() const;

  CHAR16 Character() const { return Key.Key.UnicodeChar; }
  POPUP_HOT_KEY AsHotKey() const { return {Key.Key.ScanCode, Character(), Key.KeyState.KeyShiftState}; }

  // A hot key of all zeros matches nothing.
  bool Matches(const POPUP_HOT_KEY& hotKey) const;

  // A lock or shift key, which nobody needs to complain about.
  bool IsSilentKey() const;

  void ClearAction() { *this = {}; }
};

// The source of actions. It holds each one until somebody clears it.
class TUI_INPUT_ACTION : public TUI_ACTION {
 public:
  TUI_INPUT_ACTION();
  TUI_INPUT_ACTION(const TUI_INPUT_ACTION&) = delete;

  // EFI_UNSUPPORTED when nothing happened for 50 ms.
  EFI_STATUS GetAction();

 private:
  UINT32 mPendingTicks = 0;
  Event mTickTimer;
};

// The text application's input while one runs, else null.
extern TUI_INPUT_ACTION* gTuiInputAction;

// The input of a modal loop: the application's, or one of its own.
class TuiModalInput {
 public:
  TuiModalInput() : mInput(gTuiInputAction ? *gTuiInputAction : mOwn.emplace()) {}

  // Drops the last action and waits for the next; null when none came in 50 ms.
  TUI_ACTION* Next();

 private:
  std::optional<TUI_INPUT_ACTION> mOwn;
  TUI_INPUT_ACTION& mInput;
};

// Waits up to 50 ms for a key, and drops those queued behind it.
EFI_STATUS ReadKeyWithTimeout(KEY_RECORD& key);
