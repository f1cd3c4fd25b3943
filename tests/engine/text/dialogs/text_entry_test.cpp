#include <gmock/gmock.h>

#include "engine/core/hii_strings.h"
#include "engine/core/upper_layers.h"
#include "tests/support/text_machine.h"

namespace {

BOOLEAN EFIAPI RefuseRepeats(UINTN, CHAR16 character, CHAR16* text) {
  return std::u16string_view(text).find(character) == std::u16string_view::npos;
}

class TextEntry : public testing::Test, public TextMachine {
 protected:
  TextEntry() {
    OpenBlankScreen();
    items = {{AddString(u"Port"), 4, TextEntryClass::Digits, false, port},
             {AddString(u"Secret"), 12, TextEntryClass::AskCallback, true, secret}};
  }

  void Show() {
    Start([this] {
      const RaisedTpl level(TPL_NOTIFY);
      status =
          gPostUi.ShowTextEntryBox(gSetupHiiHandle, AddString(u"Login"), items.data(), items.size(), RefuseRepeats);
      EXPECT_EQ(Firmware().Time.Level(), TPL_NOTIFY);
    });
  }

  CHAR16 port[5] = u"8";
  CHAR16 secret[13] = u"";
  std::vector<TEXT_ENTRY_ITEM> items;
  EFI_STATUS status = EFI_NOT_STARTED;
};

TEST_F(TextEntry, FiltersMasksAndHandsBackItsFields) {
  Pool().WatchFor(ElementBytes(std::u16string_view(u"quartzfeld")));
  Show();
  Answer(u"a0.8/");
  Type(u"quuartzfeld");
  EXPECT_EQ(TextAt(35, 12, 30), u"│           Login            │");
  EXPECT_EQ(TextAt(35, 14, 30), u"│     Port  [808 ]           │");
  EXPECT_EQ(TextAt(35, 15, 30), u"│   Secret  [**********  ]   │");
  Press(Key::Enter);
  EXPECT_EQ(status, EFI_SUCCESS);
  EXPECT_EQ(std::u16string_view(port), u"808");
  EXPECT_EQ(std::u16string_view(secret), u"quartzfeld");
  EXPECT_FALSE(Shows(u"Login"));
  EXPECT_FALSE(Pool().HoldsSecret());
}

TEST_F(TextEntry, AFullFieldHidesTheCursorAndEscKeepsTheOldText) {
  gTuiRedraw.Leave = true;
  Show();
  Type(u"12345");
  EXPECT_TRUE(Shows(u"[8123]"));
  EXPECT_FALSE(Console().Mode->CursorVisible);
  Press(Key::Backspace);
  EXPECT_TRUE(Console().Mode->CursorVisible);
  EXPECT_EQ(Console().Mode->CursorColumn, 51);
  Press(Key::Esc);
  EXPECT_EQ(status, EFI_ABORTED);
  EXPECT_EQ(std::u16string_view(port), u"8");
  EXPECT_FALSE(Console().Mode->CursorVisible);
  EXPECT_TRUE(gTuiRedraw.Redraw && gTuiRedraw.Leave);
  gTuiRedraw = {};
}

TEST_F(TextEntry, CutsALongInitialTextAndRefusesWhatItCannotShow) {
  std::ranges::copy(u"1234", port);
  items[0].MaxLength = 2;
  Show();
  EXPECT_TRUE(Shows(u"[12]"));
  Press(Key::Esc);

  items[1].MaxLength = 200;
  Show();
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  items[1].Buffer = nullptr;
  Show();
  EXPECT_EQ(status, EFI_INVALID_PARAMETER);
  EXPECT_EQ(gPostUi.ShowTextEntryBox(gSetupHiiHandle, 0xFFFF, items.data(), 1, nullptr), EFI_UNSUPPORTED);
  EXPECT_EQ(gPostUi.ShowTextEntryBox(nullptr, AddString(u"Login"), items.data(), 1, nullptr), EFI_UNSUPPORTED);
}

TEST_F(TextEntry, ArrowsTabHomeAndEndMoveTheFocusWithinTheFields) {
  Show();
  // The labels' colours show the focus.
  const auto focused = [this] { return AttributeAt(43, 15) == 0x0F ? 1 : AttributeAt(43, 14) == 0x0F ? 0 : -1; };
  const std::pair<Key, int> steps[] = {{Key::Up, 0},   {Key::Tab, 1}, {Key::Down, 1}, {Key::Up, 0},   {Key::End, 1},
                                       {Key::Home, 0}, {Key::Tab, 1}, {Key::Left, 1}, {Key::Right, 1}};
  for (const auto& [key, field] : steps) {
    Press(key);
    EXPECT_EQ(focused(), field) << "after " << key.Scan << "/" << int{key.Character};
  }
  Press(Key::Home, Key::Enter);
  EXPECT_EQ(focused(), 1);
  EXPECT_FALSE(Finished());
  Press(Key::Enter);
  EXPECT_EQ(status, EFI_SUCCESS);
}

TEST_F(TextEntry, AWideTextShowsItsEndAndKeepsTheCursorInItsField) {
  std::ranges::copy(u"日本語", secret);
  items[1].Masked = false;
  items[1].MaxLength = 4;
  Show();
  Press(Key::Tab);
  EXPECT_TRUE(Shows(u"[語"));
  EXPECT_TRUE(Console().Mode->CursorVisible);
  EXPECT_EQ(Console().Mode->CursorColumn, 54) << "after the second cell of the last character";
  Type(u"x");
  EXPECT_TRUE(Shows(u"[語x"));
  Press(Key::Enter);
  EXPECT_EQ(std::u16string_view(secret), u"日本語x");
}

}  // namespace
