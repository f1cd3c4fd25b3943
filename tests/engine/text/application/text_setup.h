#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "engine/core/forms/hidden_forms.h"
#include "engine/core/forms/questions.h"
#include "engine/core/hii_strings.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/variables/save.h"
#include "engine/text/application/application.h"
#include "engine/text/application/sign_on.h"
#include "engine/text/screen/screen.h"
#include "tests/support/forms_driver.h"
#include "tests/support/text_machine.h"

struct AddInCard {
  FormsDriver card;
};

// The text application over the board's forms and those of an add-in card, with the loop that the driver lacks.
class TextSetup : public testing::Test, public AddInCard, public TextMachine {
 protected:
  void Open(const std::optional<tools::FormSet>& cardForms = std::nullopt, ScreenSize size = {100, 31}) {
    if (cardForms) card.Publish(*cardForms);
    OpenBlankScreen();
    BootOptionsBuild();
    OpenSetupEngine();
    SignOnStringsUpdate();
    SetupHideConfiguredForms();
    ScreenSetSize(size);
    TuiLayoutApplyColumns();
    gTuiApplication = std::make_unique<TUI_APPLICATION>();
    if (cardForms) gTuiApplication->ShowPage(card.Page(1).Index, PageChange::PageEntered);
    card.Actions.clear();
    Start(RunLoop);
  }
  void OpenCard(tools::Items items) { Open(TestForm(std::move(items))); }
  void OpenBoardForm(UINT16 formId) {
    if (!gTuiApplication) Open();
    gTuiApplication->ShowPage(PageFindByFormSet(SetupFormSetGuid, formId)->Index, PageChange::TabSelected);
    Wait(200ms);
  }

  std::u16string Title() {
    const std::u16string& row = Console().Rows().front();
    const size_t start = row.find_first_not_of(u' ');
    return row.substr(start, row.find_last_not_of(u' ') + 1 - start);
  }
  TUI_CONTROL* Focused() { return gTuiApplication->CurrentPage().MainFrame().FocusedControl(); }
  std::u16string Focus() { return Focused() ? GetHiiString(Focused()->Record.Handle, Focused()->Record.Prompt) : u""; }
  void MoveTo(std::u16string_view prompt) {
    for (int steps = 0; steps < 60 && Focus() != prompt; ++steps) Press(Key::Down);
    ASSERT_EQ(Narrow(Focus()), Narrow(prompt));
  }

  // The row of the main frame that starts with the prompt; 0 for none.
  UINTN RowOf(std::u16string_view prompt) {
    for (UINTN row = 3; row < gScreenRows; ++row) {
      if (TextAt(3, row, prompt.size()) == prompt) return row;
    }
    return 0;
  }
  std::string Value(std::u16string_view prompt, UINTN line = 0) {
    const std::u16string value = TextAt(3 + gTuiPromptColumnWidth, RowOf(prompt) + line, 24);
    return Narrow(value.substr(0, value.find_last_not_of(u' ') + 1));
  }
  static UINT64 Cached(std::u16string_view prompt) { return ControlReadNumber(FindControl(prompt)); }

  static TUI_ACTION Mouse(MouseEvent event, UINTN column, UINTN row) {
    return {.Kind = TUI_KIND_MOUSE, .Mouse = {static_cast<UINT32>(row), static_cast<UINT32>(column), event}};
  }
  void Send(const TUI_ACTION& action) {
    static_cast<TUI_ACTION&>(gTuiApplication->Input) = action;
    Wait(200ms);
  }

  // Shows the screen with a failure.
  void TearDown() override {
    if (HasFailure()) Dump();
  }
  void Dump() {
    for (const std::u16string& row : Console().Rows()) {
      for (const CHAR16 c : row) {
        if (c < 0x80)
          putchar(c);
        else if (c < 0x800)
          printf("%c%c", 0xC0 | c >> 6, 0x80 | (c & 63));
        else
          printf("%c%c%c", 0xE0 | c >> 12, 0x80 | (c >> 6 & 63), 0x80 | (c & 63));
      }
      putchar('\n');
    }
  }

 private:
  static void RunLoop() {
    TUI_APPLICATION& application = *gTuiApplication;
    TUI_INPUT_ACTION& input = application.Input;
    for (bool changed = true; !gTuiRedraw.Leave;) {
      if (std::exchange(changed, false) || gTuiRedraw.Redraw) Ignore(application.CurrentPage().Draw());
      if (EFI_ERROR(input.GetAction())) continue;
      const bool isTick = input.Kind == TUI_KIND_TIMER;
      const bool taken =
          !EFI_ERROR(application.CurrentPage().HandleAction(input)) || !EFI_ERROR(application.HandleAction(input));
      changed = taken || !isTick;
      input.ClearAction();
    }
  }
};

inline tools::Field Card(size_t offset, size_t width = 1) { return kTestStore.At(offset, width); }
