// The start page, the boot pop-ups and the clock's pop-up.
#include "gui/pages/board/start_page.h"

#include "gui/pages/easy/boot_panel.h"
#include "gui/pages/function_keys.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "resources/images.h"
#include "resources/strings.h"
#include "tests/engine/boot/boot_machine.h"
#include "tests/support/shown_texts.h"

namespace {

constexpr EFI_GUID kLayoutGuid = Guid("4DB88A62-6721-47A0-9082-280B00323594");
constexpr int kButtonY = 380;
// Centre of a button, counted from 0: place 2 is at 152 + 360 = 512.
constexpr int ButtonX(int place) { return 152 + 180 * place; }

// Leaves Gamma, Beta and Alpha to choose from, in this order, with an inactive and a hidden option
// at the end of the boot order.
class StartMachine : public BootMachine {
 public:
  StartMachine() {
    AddOption(0, "Inactive", Fail, kInactive);
    AddOption(1, "Alpha");
    AddOption(2, "Hidden", Fail, kHidden);
    AddOption(3, "Beta");
    AddOption(4, "Gamma");
    SetWords(u"BootOrder", {4, 3, 1, 0, 2});
  }

  void OpenStartPage() {
    EnterSetup();
    // The start page is reached by leaving the setup: Esc asks, and Enter confirms.
    Start(ExitHotKeyEsc);
    Press(Key::Enter);
    ASSERT_TRUE(Shows(kStrStart));
  }
  // Goes by place, not by button: after a drag it hits whatever stands there now.
  void ClickButton(int place) { Click(ButtonX(place), kButtonY); }
};

// An order counts if it holds each of 5 to 9 exactly once. Repeated, foreign, missing or surplus
// numbers bring back the default, which starts with 5.
TEST(StartPage, TakesOnlyAPermutationAsItsOrder) {
  const std::pair<Words, bool> cases[] = {{{9, 5, 6, 7, 8}, true},
                                          {{9, 9, 6, 7, 8}, false},
                                          {{9, 5, 6, 7, 900}, false},
                                          {{9, 5}, false},
                                          {{9, 5, 6, 7, 8, 5}, false}};
  for (const auto& [order, taken] : cases) {
    StartMachine machine;
    machine.SetWords(u"FPLayoutOrder", order, kLayoutGuid);
    machine.OpenStartPage();
    machine.Press(Key::Enter);
    // Enter works the first button: 9 opens the boot menu and 5 the setup, which shows whose order
    // was used.
    EXPECT_EQ(gShownPage, taken ? gBootMenuPopupRoot : gAdvancedPageRoot) << testing::PrintToString(order);
  }
}

TEST(StartPage, ADraggedButtonKeepsItsWorkAndItsPlaceIsSaved) {
  StartMachine machine;
  machine.OpenStartPage();
  machine.Drag(ButtonX(0), kButtonY, ButtonX(2), kButtonY);
  // Letting go after a drag must not count as a click on the button.
  ASSERT_EQ(gShownPage, gStartPageRoot);
  EXPECT_THAT(machine.StoredWords(u"FPLayoutOrder"), IsEmpty());
  // The first button now stands here and must still open the setup, otherwise F10 could not save.
  machine.ClickButton(2);
  machine.Press(Key::F10, Key::Enter);
  // Moving place 0 to place 2 turns 5 6 7 8 9 into 6 7 5 8 9.
  EXPECT_THAT(machine.StoredWords(u"FPLayoutOrder"), ElementsAre(6, 7, 5, 8, 9));
}

TEST(StartPage, ASaveWhileItWasNeverOpenedKeepsTheStoredOrder) {
  StartMachine machine;
  machine.SetWords(u"FPLayoutOrder", {9, 5, 6, 7, 8}, kLayoutGuid);
  machine.EnterSetup();
  machine.Press(Key::F10, Key::Enter);
  // The page never loaded its order in this run, so a save must not put the default in its place.
  EXPECT_THAT(machine.StoredWords(u"FPLayoutOrder"), ElementsAre(9, 5, 6, 7, 8));
}

TEST(StartPage, ComesBackFromTheShellAndFromAFailedBootAndThenLeaves) {
  StartMachine machine;
  machine.Disk.Put(u"\\shell.efi", machine.Images().Define("Shell"));
  machine.OpenStartPage();
  machine.ClickButton(2);
  machine.ClickButton(4);
  EXPECT_FALSE(machine.Shows(u"Hidden"));
  machine.Click(u"Beta");
  // Both came back: the shell ended and Beta did not take over the machine, so the start page has
  // to appear again.
  EXPECT_THAT(machine.Started(), ElementsAre("Shell", "Beta"));
  ASSERT_EQ(gShownPage, gStartPageRoot);

  machine.ClickButton(4);
  machine.Press(Key::Esc);
  // Cancel answers the question raised by Esc, so the boot menu stays open.
  machine.Click(u"Cancel");
  EXPECT_EQ(gShownPage, gBootMenuPopupRoot);
  machine.Press(Key::Esc, Key::Enter);
  machine.ClickButton(1);
  // The button at place 1 goes on with the normal boot, whose first option is Gamma.
  EXPECT_TRUE(machine.Boots("Gamma"));
}

TEST(StartPage, StoresADraggedBootPriorityAndKeepsTheHiddenOption) {
  StartMachine machine;
  machine.OpenStartPage();
  machine.ClickButton(3);
  const ShownText from = *FindShownText(u"Alpha"), to = *FindShownText(u"Gamma");
  machine.Drag(from.MiddleX(), from.MiddleY(), to.MiddleX(), to.MiddleY());
  machine.Press(Key::Esc);
  // Esc only asks whether to keep the new order; it is stored by the Enter that follows.
  EXPECT_THAT(machine.StoredWords(u"BootOrder"), ElementsAre(4, 3, 1, 0, 2));
  machine.Press(Key::Enter);
  // Alpha moves from third to first among the visible options. The inactive and the hidden one
  // keep their places at the end.
  EXPECT_THAT(machine.StoredWords(u"BootOrder"), ElementsAre(1, 4, 3, 0, 2));
  EXPECT_EQ(gShownPage, gStartPageRoot);
}

TEST(BootMenuPopup, BootsTheEntryThatItNames) {
  StartMachine machine;
  machine.EnterSetup();
  // Not the order of the menu, which starts with Gamma, so starting by position instead of by name
  // would be noticed.
  for (const char* name : {"Alpha", "Beta", "Gamma"}) {
    machine.Start(BootMenuPopupShow);
    EXPECT_FALSE(machine.Shows(u"Inactive") || machine.Shows(u"Hidden"));
    machine.Click(Widen(name));
    EXPECT_TRUE(SetupPageIsShown());
  }
  EXPECT_THAT(machine.Started(), ElementsAre("Alpha", "Beta", "Gamma"));
}

TEST(BootMenuPopup, SaysWhenNothingCanBoot) {
  // The plain machine, because the derived one brings options that can boot.
  BootMachine machine;
  machine.AddOption(0, "Inactive", Fail, kInactive);
  machine.EnterSetup();
  machine.Start(BootMenuPopupShow);
  EXPECT_TRUE(machine.Shows(kStrNoBootableDevice));
}

TEST(BootPriorityPopup, AnEntrysIconFollowsItsMedium) {
  const Machine machine;
  const auto icon = [](UINT8 type, UINT8 subType, BbsDeviceType device = {}) {
    // In a BBS path the first word is the device type. For the other paths the data is just
    // filler.
    const UINT16 data[] = {static_cast<UINT16>(device), 0, 0};
    return BootOptionIcon({.Path = DevicePath().Append({type, subType, BytesOf(data)})}).Plain;
  };
  EXPECT_EQ(icon(BBS_DEVICE_PATH, BBS_BBS_DP, BbsDeviceType::Usb), kImageBootUsb);
  EXPECT_EQ(icon(BBS_DEVICE_PATH, BBS_BBS_DP, BbsDeviceType::Bev), kImageBootDisk);
  EXPECT_EQ(icon(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP), kImageBootDisc);
  // A USB path gets the disk icon; the USB icon above came from the BBS device type.
  EXPECT_EQ(icon(MESSAGING_DEVICE_PATH, MSG_USB_DP), kImageBootDisk);
}

struct ClockPopup : testing::Test {
  ClockPopup() {
    machine.EnterSetup();
    Open();
  }

  void Open() { machine.Click(100, 56); }
  // From the focused field on; an empty text passes a field over.
  void Fill(std::initializer_list<std::u16string_view> texts) {
    for (const std::u16string_view text : texts) machine.Type(text), machine.Press(Key::Right);
  }
  static std::u16string Fields() {
    std::u16string fields;
    for (const ShownText& shown : ShownTexts()) {
      // Skips the labels, which do not start with a digit, and texts of the page beneath the
      // pop-up. What remains is month, day, year, hour, minute and second.
      if (shown.View->IsInside(*gShownPage->View) && IsDigit(shown.Text.front())) fields += shown.Text + u' ';
    }
    return fields;
  }
  static std::u16string Clock() {
    EFI_TIME now{};
    Ignore(gRuntimeServices->GetTime(&now, nullptr));
    // Leaves out the seconds, which depend on how long the test has been running.
    return FormatWideString(u"%d-%d-%d %d:%d", now.Year, now.Month, now.Day, now.Hour, now.Minute);
  }

  Machine machine;
};

TEST_F(ClockPopup, FollowsTheClockUntilAnEditBegins) {
  const std::u16string opened = Fields();
  machine.Wait(2s);
  EXPECT_NE(Fields(), opened);

  machine.Type(u"7");
  // One typed digit stops the display, so that the running clock does not overwrite the edit.
  const std::u16string frozen = Fields();
  machine.Wait(2s);
  EXPECT_EQ(Fields(), frozen);
  machine.Press(Key::Esc);
  EXPECT_TRUE(SetupPageIsShown());
  // Leaving with Esc drops the typed 7.
  EXPECT_EQ(Clock(), u"2026-6-15 10:30");

  Open();
  machine.Wait(1min);
  // Reopened, the fields follow the clock again. The space after 31 ends the minute; the seconds
  // are left open.
  EXPECT_TRUE(Fields().starts_with(u"6 15 2026 10 31 "));
}

TEST_F(ClockPopup, KeepsTheDateRealAndSetsTheClock) {
  Fill({u"1", u"31", u"2020", u"23", u"58", u"7"});
  Fill({u"", u"", u"2"});  // round by way of the buttons
  // Changing the month to 2 makes day 31 impossible. 2020 is a leap year, so the day drops to 29.
  EXPECT_EQ(Fields(), u"2 29 2020 23 58 7 ");
  Fill({u"", u"2150"});
  // The year 2150 is brought down to 2097, which is no leap year, so the day drops again to 28.
  EXPECT_EQ(Fields(), u"2 28 2097 23 58 7 ");

  machine.Type(u"4");  // not yet committed
  machine.Clock().Calls().Arm(EFI_DEVICE_ERROR);
  machine.Click(u"Save");
  EXPECT_TRUE(machine.Shows(kStrClockNotSet));
  machine.Clock().Calls().Clear();
  machine.Press(Key::Enter);
  machine.Click(u"Save");
  // The 4 typed into the hour counts although the field was never left, and it survived the failed
  // attempt.
  EXPECT_EQ(Clock(), u"2097-2-28 4:58");
  EXPECT_TRUE(SetupPageIsShown());
}

}  // namespace
