#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/pool.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/setup_messages.h"
#include "engine/text/dialogs/popup_window.h"
#include "engine/text/dialogs/text_area.h"
#include "engine/text/screen/screen.h"
#include "platform/uefi/post_ui.h"

// The high four bits of a box type align its text.
constexpr MessageBoxType operator|(MessageBoxType type, TEXT_ALIGN alignment) {
  return static_cast<MessageBoxType>(static_cast<UINT8>(type) | alignment << 4);
}
constexpr MessageBoxType ButtonsOf(MessageBoxType type) {
  return static_cast<MessageBoxType>(static_cast<UINT8>(type) & 0x0F);
}

// Any other value is white on blue.
enum class TUI_BOX_COLOUR : UINT32 { Default = 0, Light = 1, Green = 3, Red = 4, RedAlso = 5, Pale = 6, PaleAlso = 7 };

// The button of Ok and Yes, and the one of Cancel, No and Esc.
constexpr UINT8 kAcceptButton = 0;
constexpr UINT8 kCancelButton = 1;

// A text with buttons or a percentage bar; it reports TUI_REQUEST_BUTTON. Under graphical setup it puts back the text
// screen when it is destroyed. Otherwise its image stays until something else is drawn.
class TUI_MESSAGE_BOX : public TUI_POPUP_WINDOW {
 public:
  // Only a box without buttons and a progress box show their legend. One given here widens the box. Labels are the
  // string ids of custom buttons.
  TUI_MESSAGE_BOX(const SETUP_MESSAGE& message, MessageBoxType type, TUI_BOX_COLOUR colour = TUI_BOX_COLOUR::Default,
                  std::u16string_view legend = {}, std::span<const UINT16> labels = {});
  ~TUI_MESSAGE_BOX() override;

  // Also flushes the screen.
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(TUI_ACTION& action) override;

  // Runs the box until a button is chosen, or until `ends` accepts a key, which gives no button.
  std::optional<UINT8> Run(const std::function<bool(const TUI_ACTION& key)>& ends = nullptr);

  void SetText(UINT16 stringId) { mText.SetText(Record.Handle, stringId); }

  std::u16string Legend;
  UINTN Percent = 0;

 private:
  // The narrowest width at which the buttons keep clear of each other and of the borders.
  UINTN ButtonsWidth() const;
  std::u16string CustomLabel(UINTN button) const;
  void DrawButtons() const;
  void DrawButton(UINT8 button, UINTN column, std::u16string_view label) const;
  void DrawButtonPair(UINT16 first, UINT16 second) const;
  void DrawCustomButtons() const;
  void DrawProgress() const;
  void MoveSelection(bool right);
  UINTN ButtonRow() const { return Row + Height - 2; }

  std::vector<UINT16> mLabels;
  PoolPtr<SCREEN_BUFFER> mSavedScreen;
  TUI_TEXT_AREA mText;
  MessageBoxType mButtons;
  UINT8 mSelected = kAcceptButton;
};

// Shows a box until it is answered, and returns the button.
UINT8 TuiMessageBoxRun(const SETUP_MESSAGE& message, MessageBoxType type);
