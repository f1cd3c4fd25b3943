#pragma once

#include "engine/text/application/controls/form_control.h"

// A one-line field that is typed into in place. PopupOpen marks an entry in progress.
class TUI_EDIT_CONTROL : public TUI_FORM_CONTROL {
 public:
  EFI_STATUS Initialize(const SETUP_CONTROL_RECORD& record) override;
  EFI_STATUS SetFocus(bool focus) override;

 protected:
  void Paint() override;
  EFI_STATUS OnInput(TUI_ACTION& action) override;

  // Brings back the text from before the entry.
  EFI_STATUS AbandonEntry();

  std::u16string mText;

 private:
  // Room for the decimal digits of the question's bytes; a single byte also has room for a sign.
  UINTN Length() const { return Record.Width == 1 ? kDigitsPerByte + 1 : kDigitsPerByte * Record.Width; }
  void OpenEntry();
  EFI_STATUS Accept();
  EFI_STATUS Type(const TUI_ACTION& key);

  static constexpr UINTN kDigitsPerByte = 3;

  std::u16string mSavedText;
};
