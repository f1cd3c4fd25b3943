#pragma once

#include <optional>

#include "base/pool.h"
#include "base/secret_text.h"
#include "engine/text/dialogs/popup_window.h"
#include "engine/text/screen/screen.h"

// A window in which a text is typed. It reports TUI_REQUEST_STORE_VALUE for Enter and TUI_REQUEST_CANCEL for Esc, and
// puts back the screen that it covered when it is destroyed.
class TUI_POPUP_EDIT : public TUI_POPUP_WINDOW {
 public:
  ~TUI_POPUP_EDIT() override;

  // For a STRING or PASSWORD question: its prompt is the title, its maximum size the longest text.
  EFI_STATUS Initialize(const SETUP_CONTROL_RECORD& record) override;
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(TUI_ACTION& action) override;

  // Initialize sets the maximum, and cuts a text that was set before to it.
  void SetMaximum(UINTN length);
  void SetText(std::u16string_view text);
  void SetMasked(bool masked) { mMasked = masked; }

  // Runs the window until Enter, which gives the text, or Esc.
  std::optional<SecretText> Run();

  // The text, or an asterisk for each of its characters.
  std::u16string Echo() const;

  SecretText Text;

 private:
  friend EFI_STATUS TuiPopupEditDraw(TUI_POPUP_EDIT& edit);
  friend EFI_STATUS TuiPopupEditHandleAction(TUI_POPUP_EDIT& edit, TUI_ACTION& action);

  void Type(const TUI_ACTION& key);
  void BeginEntry();
  void EndEntry(bool accepted);

  PoolPtr<SCREEN_BUFFER> mSavedScreen;
  SecretText mBackup;
  bool mMasked = false;
  UINTN mCursorColumn = 0;
  UINTN mCursorRow = 0;
};

extern TUI_METHOD_TABLE<TUI_POPUP_EDIT> gTuiPopupEditClass;
