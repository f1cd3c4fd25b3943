#pragma once

#include <string>

#include "engine/text/dialogs/control.h"
#include "engine/text/screen/drawing.h"

// Wrapped text: a subtitle, the content of a frame, or the text of a message box. It shows the string that
// Record.Handle and Record.Prompt name, and scrolls when it sits in the help frame.
class TUI_TEXT_AREA : public TUI_CONTROL {
 public:
  TUI_TEXT_AREA();

  EFI_STATUS Initialize(const SETUP_CONTROL_RECORD& record) override;
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(TUI_ACTION& action) override;
  UINTN GetControlHeight(const TuiFrameSpan& frame) override;

  // An area without a statement of its own needs only this, not Initialize.
  void SetText(EFI_HII_HANDLE handle, UINT16 stringId);
  EFI_STATUS SetScrollMode(TEXT_ALIGN alignment);

  UINTN LineCount() const;

  // Without this, an area that does not scroll draws every line, even beyond its height.
  bool ClipsToHeight = false;

 private:
  std::u16string Text() const;

  TEXT_ALIGN mAlignment = TEXT_ALIGN_LEFT;
  UINTN mScrollOffset = 0;
  UINT8 mRefreshCounter = 0;
};
