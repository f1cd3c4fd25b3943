#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/core/upper_layers.h"
#include "tests/support/text_machine.h"

namespace {

using Kind = POST_MENU_ITEM_KIND;

POST_MENU_ITEM Item(std::u16string_view text, Kind kind = Kind::Normal, POPUP_HOT_KEY key = {}) {
  return {.Text = AddString(text), .Key = key, .Callback = nullptr, .Context = 0, .Kind = kind};
}

void EFIAPI RunAction(UINT64 action, void*, UINT16*) { (*reinterpret_cast<std::function<void()>*>(action))(); }

class Menu : public testing::Test, public TextMachine {
 protected:
  Menu() { OpenBlankScreen(); }

  void Show(UINT16 start = 0) {
    selection = start;
    Start([this] {
      status = gPostUi.ShowMenu(nullptr, AddString(u"Pick"), AddString(u"Help\r\nMore"), items.data(), items.size(),
                                &selection);
    });
  }

  void OnChoosing(POST_MENU_ITEM& item, std::function<void()> action) {
    mAction = std::move(action);
    item.Callback = RunAction;
    item.Context = reinterpret_cast<UINT64>(&mAction);
  }

  std::vector<POST_MENU_ITEM> items;
  UINT16 selection = 0;
  EFI_STATUS status = EFI_NOT_STARTED;

 private:
  std::function<void()> mAction;
};

TEST_F(Menu, SkipsWhatCannotBeChosenAndAnswersInTheCallersNumbering) {
  items = {{.Text = POST_MENU_ITEM::kHiddenText}, Item(u"A"), {}, Item(u"B", Kind::Disabled), Item(u"C")};
  Show(2);
  const std::u16string_view expected[] = {
      u"┌─────────────┐", u"│     Pick    │", u"├─────────────┤", u"│ A           │",
      u"├─────────────┤", u"│ B           │", u"│ C           │", u"├─────────────┤",
      u"│     Help    │", u"│     More    │", u"└─────────────┘",
  };
  for (UINTN row = 10; const std::u16string_view line : expected) EXPECT_EQ(TextAt(42, row++, 15), line);
  EXPECT_EQ(AttributeAt(44, 13), 0x0F);
  EXPECT_EQ(AttributeAt(44, 15), 0x17);
  EXPECT_EQ(items[0].Kind, Kind::Hidden);

  Press(Key::Down);
  EXPECT_EQ(selection, 4);
  Press(Key::Down);
  EXPECT_EQ(selection, 1);
  Press(Key::Up, Key::Enter);
  EXPECT_EQ(status, EFI_SUCCESS);
  EXPECT_EQ(selection, 4);
  EXPECT_FALSE(Shows(u"Pick"));
}

TEST_F(Menu, HotKeysChooseAndAbortKeysReplaceEsc) {
  items = {Item(u"A"), Item(u"B", Kind::Disabled, {0, u'b', 0}), Item(u"C", Kind::Normal, {0, u'c', 0})};
  Show(999);
  Press(u'b', u'c');
  EXPECT_EQ(status, EFI_SUCCESS);
  EXPECT_EQ(selection, 2);
  Show();
  Press(Key::Esc);
  EXPECT_EQ(status, EFI_ABORTED);

  items.push_back(Item(u"Quit", Kind::HiddenAbortKey, {SCAN_F10, 0, 0}));
  Show();
  Press(Key::Esc);
  EXPECT_FALSE(Finished());
  Press(Key::F10);
  EXPECT_TRUE(Finished());
  EXPECT_EQ(status, EFI_ABORTED);

  items = {Item(u"Unseen", Kind::Hidden)};
  Show();
  EXPECT_EQ(status, EFI_UNSUPPORTED);
}

TEST_F(Menu, ACallbackMayOpenAnotherMenuAndChangeThisOne) {
  items = {Item(u"Open"), Item(u"Middle"), Item(u"A very long item indeed")};
  OnChoosing(items[0], [this] {
    POST_MENU_ITEM inner[] = {Item(u"Inner")};
    UINT16 chosen = 0;
    EXPECT_EQ(gPostUi.ShowMenu(nullptr, 0, 0, inner, 1, &chosen), EFI_SUCCESS);
    items[0].Kind = Kind::Disabled;
    items[2].Text = AddString(u"Short");
  });
  Show();
  Press(Key::Enter);
  EXPECT_TRUE(Shows(u"Inner"));
  Press(Key::Enter);
  EXPECT_FALSE(Finished());
  EXPECT_TRUE(Shows(u"   │ Short       │   "));
  Press(Key::Enter);
  EXPECT_EQ(selection, 1);
}

TEST_F(Menu, ALongOneScrollsWithItsBar) {
  for (int index = 0; index < 40; ++index) items.push_back(Item(FormatWideString(u"Item %02d", index)));
  Show(18);
  EXPECT_EQ(TextAt(42, 6, 16), u"│ Item 00     ▲│");
  EXPECT_EQ(TextAt(42, 7, 16), u"│ Item 01     █│");
  Press(Key::Down);
  EXPECT_EQ(TextAt(42, 24, 16), u"│ Item 19     ▼│");
  Press(Key::Esc);
  Show();
  Press(Key::Up);
  EXPECT_EQ(TextAt(42, 7, 16), u"│ Item 22     ░│");
  EXPECT_EQ(TextAt(42, 23, 16), u"│ Item 38     █│");
}

TEST_F(Menu, ALongOneLeavesRoomForATallFooter) {
  for (int index = 0; index < 40; ++index) items.push_back(Item(FormatWideString(u"Item %02d", index)));
  Start([this] {
    status = gPostUi.ShowMenu(nullptr, AddString(u"Pick"), AddString(u"1\r\n2\r\n3\r\n4\r\n5\r\n6"), items.data(),
                              items.size(), &selection);
  });
  EXPECT_EQ(TextAt(42, 22, 16), u"├──────────────┤");
  EXPECT_EQ(TextAt(42, 28, 16), u"│      6       │");
  EXPECT_EQ(TextAt(42, 29, 16), u"└──────────────┘");
  EXPECT_EQ(AttributeAt(42, 29), 0x1F);
}

}  // namespace
