#include "engine/text/dialogs/popup_edit.h"

#include <gtest/gtest.h>

#include "engine/core/hii_strings.h"
#include "tests/support/text_machine.h"

namespace {

class PopupEdit : public testing::Test, public TextMachine {
 protected:
  PopupEdit() { OpenBlankScreen(); }

  // A STRING question of at most `maximum` characters.
  SETUP_CONTROL_RECORD Question(std::u16string_view title, UINT8 maximum) {
    const UINT16 prompt = AddString(title);
    opcode = {0x1C,    16, static_cast<UINT8>(prompt), static_cast<UINT8>(prompt >> 8), 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
              maximum, 0};
    return {.Handle = gSetupHiiHandle,
            .Kind = CONTROL_KIND_STRING,
            .Flags = kControlValid,
            .Prompt = prompt,
            .Opcode = IfrOpcode(opcode)};
  }

  // Runs the edit with a text that is set before Initialize.
  void Show(std::u16string_view title, UINT8 maximum, std::u16string_view text = {}, bool masked = false) {
    typed.reset();
    Start([=, this] {
      TUI_POPUP_EDIT edit;
      edit.SetMasked(masked);
      edit.SetText(text);
      ASSERT_EQ(edit.Initialize(Question(title, maximum)), EFI_SUCCESS);
      const std::optional<SecretText> answer = edit.Run();
      typed = answer ? std::optional<std::u16string>(answer->View()) : std::nullopt;
    });
  }

  std::vector<UINT8> opcode;
  std::optional<std::u16string> typed;
};

TEST_F(PopupEdit, HoldsItsMaximumOnTheMiddleRowUnderItsTitle) {
  Show(u"Ten cells!", 20, u"An initial text that is too long");
  EXPECT_EQ(TextAt(38, 14, 24), u"┌─Ten cells!" + std::u16string(11, u'─') + u"┐");
  EXPECT_EQ(TextAt(38, 15, 24), u"│An initial text that  │");
  EXPECT_EQ(TextAt(38, 16, 24), u"└" + std::u16string(22, u'─') + u"┘");
  Press(u'x', Key::Enter);
  EXPECT_EQ(typed, u"An initial text that");
}

TEST_F(PopupEdit, MasksOnlyAscii) {
  const struct {
    bool Masked;
    std::u16string_view Shown;
    std::u16string_view Typed;
  } cases[] = {{true, u"│*****  ", u"abcdf"}, {false, u"│abcdéf ", u"abcdéf"}};
  for (const auto& [masked, shown, answer] : cases) {
    Show(u"Name", 8, u"abc", masked);
    Type(
        u"dé\x01"
        u"f");
    EXPECT_EQ(TextAt(44, 15, shown.size()), shown);
    Press(Key::Enter);
    EXPECT_EQ(typed, answer);
  }
}

TEST_F(PopupEdit, EscPutsBackTheTextFromBeforeTheFirstChangeAndCancels) {
  TUI_POPUP_EDIT edit;
  ASSERT_EQ(edit.Initialize(Question(u"Name", 8)), EFI_SUCCESS);
  edit.SetText(u"abc");
  std::vector<bool> cancels;
  edit.SetCallback(
      [&](const auto& request) { cancels.push_back(std::holds_alternative<TUI_REQUEST_CANCEL>(request)); });
  const auto press = [&](std::initializer_list<EFI_INPUT_KEY> keys) {
    for (const EFI_INPUT_KEY key : keys) {
      TUI_ACTION action{.Kind = TUI_KIND_KEY};
      action.Key.Key = key;
      EXPECT_EQ(edit.HandleAction(action), EFI_SUCCESS);
    }
    return std::u16string(edit.Text.View());
  };
  constexpr EFI_INPUT_KEY kBackspace{0, CHAR_BACKSPACE};
  constexpr EFI_INPUT_KEY kEnter{0, CHAR_CARRIAGE_RETURN};
  constexpr EFI_INPUT_KEY kEsc{SCAN_ESC, 0};
  EXPECT_EQ(press({kBackspace, {0, u'x'}, kBackspace}), u"ab");
  EXPECT_EQ(press({kEsc}), u"abc");
  EXPECT_EQ(press({{0, u'y'}, kEnter, kBackspace, kEsc}), u"abcy");
  EXPECT_EQ(cancels, (std::vector<bool>{true, false, true}));
}

TEST_F(PopupEdit, WideGlyphsStayInsideTheWindow) {
  // Three rows of 43 glyphs, 43 and 2.
  std::u16string title;
  for (CHAR16 glyph = u'一'; title.size() < 88; ++glyph) title += glyph;
  Show(title, 20, u"abc");
  EXPECT_TRUE(Shows(title.substr(86)));
  EXPECT_EQ(TextAt(5, 16, 5), u"│abc ");
  Press(Key::Esc);

  Show(u"名称", 20, u"一二三四五六七八九十一二三四五六七八九十");
  EXPECT_EQ(TextAt(38, 15, 10), u"│二三四五六七八九十");
  EXPECT_EQ(TextAt(38, 16, 24), u"└" + std::u16string(22, u'─') + u"┘");
}

TEST_F(PopupEdit, TheCursorWaitsOnTheNextRowAfterAFullLine) {
  Show(u"Notes", 140, std::u16string(88, u'x'));
  EXPECT_EQ(Console().Mode->CursorColumn, 6);
  EXPECT_EQ(Console().Mode->CursorRow, 16);
  Press(u'y');
  EXPECT_EQ(Console().Mode->CursorColumn, 7);
  EXPECT_EQ(Console().Mode->CursorRow, 16);
}

}  // namespace
