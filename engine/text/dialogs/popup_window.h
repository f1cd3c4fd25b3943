#pragma once

#include <string>

#include "engine/text/dialogs/control.h"

// A window in the middle of the screen: the base of every dialog.
class TUI_POPUP_WINDOW : public TUI_CONTROL {
 public:
  enum class Style {
    Plain,  // the title in the top border, and a shadow
    Boxed,  // the title in a box above the window, the footer in a box below it
  };

  TUI_POPUP_WINDOW();

  EFI_STATUS Draw() override;
  EFI_STATUS SetFocus(bool focus) override;

  // Finds the window's place; Draw does so too.
  void Center();

  std::u16string Title;
  std::u16string Footer;
  Style WindowStyle = Style::Plain;

 protected:
  // The footer's lines and the rule above them, below the window; 0 without a footer.
  UINTN FooterRows() const;

  // Centred between blanks, in the colours that the row already has.
  void DrawCaption(std::u16string_view text, UINTN row) const;

  // The title of a password or string question is wrapped from the top border down, into so many rows.
  UINTN WrappedTitleRows(UINTN width) const;

 private:
  void DrawPlain() const;
  void DrawBoxed() const;
  void DrawTitle(UINTN row) const;
  std::u16string ShownTitle() const;
  bool TitleWraps() const;
  UINTN TitleRows() const;
};
