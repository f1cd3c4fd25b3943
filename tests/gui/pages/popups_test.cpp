// The boxes that other drivers show while setup runs.
#include <gtest/gtest.h>

#include "base/protocols.h"
#include "engine/core/upper_layers.h"
#include "gui/pages/model/main_pages.h"
#include "platform/uefi/setup_access.h"
#include "resources/strings.h"
#include "tests/support/machine.h"

namespace {

class Popups : public testing::Test {
 protected:
  Popups() { machine.EnterSetup(); }

  void Press(const std::vector<Key>& keys) {
    for (const Key key : keys) machine.Press(key);
  }

  Machine machine;
};

TEST_F(Popups, AMessageBoxGivesZeroOnlyForOkAndYes) {
  const struct {
    MessageBoxType Type;
    const CHAR16* LastButton;
    std::vector<Key> Keys;
    UINT8 Result;
  } cases[] = {
      {MessageBoxType::Ok, u"Ok", {Key::Right, Key::Enter}, 0},
      {MessageBoxType::OkCancel, u"Cancel", {Key::Right, Key::Enter}, 1},
      {MessageBoxType::YesNo, u"No", {Key::F10, Key::Enter}, 0},
      {MessageBoxType::YesNo, u"No", {Key::Esc}, 1},
  };
  for (const auto& box : cases) {
    UINT8 result = 99;
    machine.Start([&] { EXPECT_EQ(gPostUi.ShowMessageBox(u"Array", u"Rebuild it?", box.Type, &result), EFI_SUCCESS); });
    EXPECT_TRUE(machine.Shows(u"Rebuild it?") && machine.Shows(box.LastButton));
    Press(box.Keys);
    EXPECT_EQ(result, box.Result);
    EXPECT_TRUE(SetupPageIsShown());
    EXPECT_FALSE(machine.Shows(u"Rebuild it?"));
  }
}

TEST_F(Popups, ABoxOverAnotherLeavesItWaiting) {
  UINT8 outer = 99;
  machine.Start([&] { Ignore(gPostUi.ShowMessageBox(u"", u"outer", MessageBoxType::YesNo, &outer)); });
  machine.Start([] { Ignore(gPostUi.ShowMessageBox(u"", u"inner", MessageBoxType::Ok, nullptr)); });
  machine.Press(Key::Enter);
  EXPECT_TRUE(machine.Shows(u"outer"));
  EXPECT_EQ(outer, 99);
  machine.Press(Key::Enter);
  EXPECT_EQ(outer, 0);
}

TEST_F(Popups, AListAnswersWithTheCallersIndex) {
  const struct {
    std::vector<Key> Keys;
    EFI_STATUS Status;
    UINT16 Selection;
  } cases[] = {
      {{Key::Down, Key::Down, Key::Enter}, EFI_SUCCESS, 3},
      {{Key::Down, Key::Esc}, EFI_ABORTED, 0},
      {{Key::Down, Key::Tab, Key::Enter}, EFI_UNSUPPORTED, 0},
  };
  for (const auto& [keys, expectedStatus, expectedSelection] : cases) {
    POST_MENU_ITEM items[] = {{kStrYes},
                              {POST_MENU_ITEM::kHiddenText},
                              {.Text = kStrWarning, .Kind = POST_MENU_ITEM_KIND::HiddenAbortKey},
                              {kStrEnterPassword}};
    UINT16 selection = 99;
    EFI_STATUS status = EFI_NOT_READY;
    machine.Start([&] { status = gPostUi.ShowMenu(nullptr, kStrSaveValues, 0xFFFF, items, 4, &selection); });
    EXPECT_TRUE(machine.Shows(kStrSaveValues) && machine.Shows(kStrEnterPassword));
    EXPECT_FALSE(machine.Shows(kStrWarning));
    Press(keys);
    EXPECT_EQ(status, expectedStatus);
    EXPECT_EQ(selection, expectedSelection);
    EXPECT_EQ(items[1].Kind, POST_MENU_ITEM_KIND::Hidden);
  }
}

TEST_F(Popups, AListWithoutEntriesSaysSoAndReturnsAtOnce) {
  POST_MENU_ITEM item{kStrYes};
  UINT16 selection = 0;
  EXPECT_EQ(gPostUi.ShowMenu(nullptr, 0, 0, &item, 1, nullptr), EFI_INVALID_PARAMETER);
  EXPECT_EQ(gPostUi.ShowMenu(nullptr, 0, 0, &item, 0, &selection), EFI_UNSUPPORTED);
  EXPECT_TRUE(machine.Shows(kStrNoValidFile));
  machine.Press(Key::Enter);
  EXPECT_TRUE(SetupPageIsShown());
}

TEST_F(Popups, ProgressDrawsEachStepWithoutGrowing) {
  void* box = nullptr;
  const auto show = [&](ProgressBoxOperation operation, UINTN percent) {
    machine.Start([&] {
      EXPECT_EQ(gPostUi.ShowProgressBox(operation, u"Erasing", u"Keep the power on", nullptr, percent, &box, nullptr),
                EFI_SUCCESS);
    });
  };
  show(ProgressBoxOperation::Open, 0);
  show(ProgressBoxOperation::Update, 42);
  machine.Press(Key::Esc);
  EXPECT_TRUE(machine.Shows(u"Keep the power on") && machine.Shows(u"Progress: 42%"));
  const host::Picture picture = machine.Screenshot();
  EXPECT_NE(picture.At(320, 465), picture.At(680, 465));

  const UINTN blocks = machine.Pool().BlocksInUse();
  for (int step = 0; step < 20; ++step) show(ProgressBoxOperation::Update, 42);
  EXPECT_LE(machine.Pool().BlocksInUse(), blocks);
  show(ProgressBoxOperation::Close, 100);
  EXPECT_TRUE(SetupPageIsShown());
}

TEST_F(Popups, TextInputStaysInsideTheCallersBuffer) {
  const auto ask = [this](std::u16string_view typed, const CHAR16* button) {
    std::vector<CHAR16> buffer = {u'a', u'b', 0, 0, 0, 0};
    machine.Start([&] {
      LocateProtocol<SETUP_ACCESS_PROTOCOL>()->ShowTextInputDialog(nullptr, 0, 0, buffer.data(), buffer.size());
    });
    machine.Type(typed);
    machine.Click(button);
    EXPECT_TRUE(SetupPageIsShown());
    return std::u16string(buffer.data());
  };
  EXPECT_EQ(ask(u"cdefgh", u"Ok"), u"abcde");
  EXPECT_EQ(ask(u"cd", u"Cancel"), u"ab");
}

}  // namespace
