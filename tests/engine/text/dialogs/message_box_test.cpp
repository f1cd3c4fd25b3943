#include "engine/text/dialogs/message_box.h"

#include <gmock/gmock.h>

#include "engine/boot/boot_flow.h"
#include "engine/core/upper_layers.h"
#include "tests/support/text_machine.h"

namespace {

constexpr UINT8 kUnwritten = 0xEE;

class MessageBox : public testing::Test, public TextMachine {
 protected:
  MessageBox() { OpenBlankScreen(); }

  void Show(MessageBoxType type, const CHAR16* text = u"Save configuration?") {
    result = kUnwritten;
    Start([=, this] { EXPECT_EQ(gPostUi.ShowMessageBox(u"Title", text, type, &result), EFI_SUCCESS); });
  }

  void ShowWithKeys(MessageBoxType type, std::vector<UINT16> labels = {}, std::vector<POPUP_HOT_KEY> keys = {},
                    UINT32 flags = 0) {
    result = kUnwritten;
    Start([=, this] {
      status =
          gPostUi.ShowMessageBoxWithKeys(u"Title", u"Which of these shall it be?", u"Legend", flags, type,
                                         labels.data(), labels.size(), keys.data(), keys.size(), &result, &pressed);
    });
  }

  void Progress(ProgressBoxOperation operation, const CHAR16* text, UINTN percent) {
    Start([=, this] {
      status = gPostUi.ShowProgressBox(operation, u"Busy", text, u"Wait", percent, &progress, &pressed);
    });
  }

  UINT8 result = kUnwritten;
  EFI_STATUS status = EFI_NOT_STARTED;
  POPUP_HOT_KEY pressed{};
  void* progress = nullptr;
};

TEST_F(MessageBox, IsCentredAroundItsText) {
  Show(MessageBoxType::YesNo);
  const std::u16string_view expected[] = {
      u"┌─────── Title ───────┐", u"│                     │", u"│ Save configuration? │", u"│                     │",
      u"├─────────────────────┤", u"│    Yes    No        │", u"└─────────────────────┘",
  };
  for (UINTN row = 12; const std::u16string_view line : expected) EXPECT_EQ(TextAt(38, row++, 23), line);
  EXPECT_EQ(AttributeAt(43, 17), 0x0F);
  EXPECT_EQ(AttributeAt(50, 17), 0x1F);
  EXPECT_EQ(AttributeAt(62, 19), 0x00) << "the shadow";
}

TEST_F(MessageBox, KeysChooseTheButton) {
  const struct {
    MessageBoxType Type;
    std::vector<Key> Keys;
    UINT8 Button;
  } cases[] = {
      {MessageBoxType::YesNo, {Key::Left, Key::Enter}, 0},
      {MessageBoxType::YesNo, {Key::Right, Key::Right, Key::Enter}, 1},
      {MessageBoxType::OkCancel, {u'y', Key::Esc}, 1},
      {MessageBoxType::Ok, {Key::Right, Key::Enter}, 0},
      {MessageBoxType::NoButtons, {Key::Enter, Key::Esc}, 1},
  };
  for (const auto& [type, keys, button] : cases) {
    Show(type);
    for (const Key key : keys) {
      EXPECT_FALSE(Finished());
      Press(key);
    }
    EXPECT_EQ(result, button);
  }
}

TEST_F(MessageBox, RunsInsideANotification) {
  Start([this] {
    const RaisedTpl level(TPL_CALLBACK);
    result = TuiMessageBoxRun(MSG_SAVE_VALUES, MessageBoxType::YesNo);
  });
  Press(Key::Right, Key::Enter);
  EXPECT_EQ(result, 1);
}

TEST_F(MessageBox, ATextTooLongForTheScreenLeavesTheButtonsInView) {
  const std::u16string text(5000, u'x');
  Show(MessageBoxType::OkCancel, text.c_str());
  EXPECT_EQ(TextAt(27, 3, 45), u"│" + text.substr(0, 43) + u"│");
  EXPECT_TRUE(Shows(u" Title "));
  EXPECT_TRUE(Shows(u"Cancel"));
}

TEST_F(MessageBox, CustomButtonsAndColours) {
  ShowWithKeys(MessageBoxType::CustomButtons, {AddString(u"One"), AddString(u"Two"), AddString(u"Three")}, {}, 0x1004);
  EXPECT_EQ(TextAt(34, 17, 31), u"│   One      Two     Three    │");
  EXPECT_EQ(AttributeAt(34, 17), 0x4F);
  Press(Key::Right, Key::Right, Key::Right, Key::Enter);
  EXPECT_EQ(result, 2);

  ShowWithKeys(MessageBoxType::CustomButtons);
  EXPECT_EQ(status, EFI_INVALID_PARAMETER);
  ShowWithKeys(MessageBoxType::CustomButtons, {1, 1, 1, 1, 1});
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  EXPECT_EQ(gPostUi.ShowMessageBox(u"", u"", MessageBoxType::CustomButtons, &result), EFI_INVALID_PARAMETER);
}

TEST_F(MessageBox, AShortTextWidensTheBoxToKeepItsButtonsInside) {
  Show(MessageBoxType::OkCancel, u"Ok?");
  EXPECT_EQ(TextAt(43, 17, 14), u"│ Ok  Cancel │");
  Press(Key::Esc);
  Show(MessageBoxType::YesNo, u"Go?");
  EXPECT_EQ(TextAt(44, 17, 12), u"│ Yes No   │");
  Press(Key::Esc);

  const UINT16 labels[] = {AddString(u"Retry"), AddString(u"Ignore"), AddString(u"Abort"), AddString(u"Details")};
  Start([&] {
    Ignore(gPostUi.ShowMessageBoxWithKeys(u"T", u"Drive?", nullptr, 0, MessageBoxType::CustomButtons, labels, 4,
                                          nullptr, 0, &result, nullptr));
  });
  EXPECT_EQ(TextAt(31, 17, 38), u"│  Retry   Ignore    Abort   Details │");
  Press(Key::Left, Key::Enter);
  EXPECT_EQ(result, 0);
}

TEST_F(MessageBox, ATitleWiderThanTheBoxIsCutBetweenItsCorners) {
  Start([this] {
    Ignore(gPostUi.ShowMessageBox(std::u16string(43, u't').c_str(), u"Short", MessageBoxType::Ok, &result));
  });
  EXPECT_EQ(TextAt(27, 12, 45), u"┌ " + std::u16string(38, u't') + u"... ┐");
}

TEST_F(MessageBox, AHotKeyOrAnyKeyEndsItWithoutAButton) {
  ShowWithKeys(MessageBoxType::YesNo, {}, {{SCAN_F1, 0, 0}});
  Press(Key::F2, Key::F1.With(EFI_LEFT_CONTROL_PRESSED));
  EXPECT_FALSE(Finished());
  Press(Key::F1);
  EXPECT_EQ(pressed.ScanCode, SCAN_F1);
  EXPECT_EQ(result, kUnwritten);

  ShowWithKeys(MessageBoxType::NoButtons);
  Wait(1s);
  EXPECT_TRUE(Shows(u"─ Legend ─"));
  EXPECT_FALSE(Finished());
  Press(u'x');
  EXPECT_TRUE(Finished());
  EXPECT_EQ(result, kUnwritten);
}

TEST_F(MessageBox, ProgressGrowsInBlocksAndReusesItsString) {
  Progress(ProgressBoxOperation::Open, u"A message wide enough for the widest of boxes", 0);
  const UINT16 lastString = AddString(u"before");
  const std::pair<UINTN, long> steps[] = {{0, 0}, {1, 1}, {50, 17}, {99, 33}, {150, 43}};
  for (const auto& [percent, blocks] : steps) {
    Progress(ProgressBoxOperation::Update, u"Next step", percent);
    EXPECT_EQ(std::ranges::count(Console().Rows()[17], kFullBlock), blocks) << percent;
  }
  EXPECT_TRUE(Shows(u"─100%─") && Shows(u"─Wait─") && Shows(u"Next step"));
  EXPECT_EQ(AddString(u"after"), lastString + 1);

  EXPECT_EQ(pressed.ScanCode, 0);
  Queue(Key::Esc);
  Progress(ProgressBoxOperation::Update, nullptr, 100);
  EXPECT_EQ(pressed.ScanCode, SCAN_ESC);
  Progress(ProgressBoxOperation::Close, nullptr, 0);
  EXPECT_EQ(status, EFI_SUCCESS);
  Progress(ProgressBoxOperation::Close, nullptr, 0);
  EXPECT_EQ(status, EFI_UNSUPPORTED);
}

TEST_F(MessageBox, AnInformationBoxEndsWithItsOwnTimeOut) {
  gBootPhase = BootPhase::GraphicalSetup;
  const UINTN events = Firmware().Time.OpenEvents();
  EFI_EVENT timer = nullptr;
  ASSERT_EQ(gPostUi.ShowInfoBox(u"Info", u"The earlier and wider text", 1, &timer), EFI_SUCCESS);
  ASSERT_EQ(gPostUi.ShowInfoBox(u"Info", u"Later", 3, &timer), EFI_SUCCESS);
  Wait(2s);
  EXPECT_TRUE(Shows(u"Later"));
  Wait(2s);
  EXPECT_FALSE(Shows(u"Info"));
  EXPECT_EQ(Firmware().Time.OpenEvents(), events);
}

TEST_F(MessageBox, SaysSoWhenItsTextsCannotBeStored) {
  Pool().Allocations().Arm(EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(gPostUi.ShowInfoBox(u"Info", u"Text", 0, nullptr), EFI_OUT_OF_RESOURCES);
  ShowWithKeys(MessageBoxType::Ok);
  EXPECT_EQ(status, EFI_OUT_OF_RESOURCES);
}

}  // namespace
