#include <gtest/gtest.h>

#include "engine/core/hooks.h"
#include "engine/text/dialogs/input_action.h"
#include "tests/support/text_machine.h"

namespace {

TEST(KeyMap, TellsShiftedKeysAndHelpLettersApart) {
  const std::pair<Key, TUI_ACTION_CODE> cases[] = {
      {Key::Tab, TUI_ACT_NEXT_FIELD}, {Key::Tab.With(EFI_RIGHT_SHIFT_PRESSED), TUI_ACT_PREV_FIELD},
      {u'k', TUI_ACT_HELP_UP},        {u'K', TUI_ACT_ALPHA},
      {u'7', TUI_ACT_DIGIT},          {Key::Enter.With(EFI_LEFT_ALT_PRESSED), TUI_ACT_NONE},
      {Key::F5, TUI_ACT_NONE},
  };
  for (const auto& [key, code] : cases) {
    KEY_RECORD record{};
    record.Key = {key.Scan, key.Character};
    record.KeyState.KeyShiftState = EFI_SHIFT_STATE_VALID | key.Shift;
    EXPECT_EQ(HookInvokeKeyMap(record), code);
  }
}

TEST(InputAction, KeepsTheFirstKeyOfABurstUntilItIsClearedAndCountsTicks) {
  TextMachine machine;
  machine.OpenBlankScreen();
  TUI_INPUT_ACTION input;
  const auto next = [&] { machine.Start([&] { Ignore(input.GetAction()); }); };
  for (const CHAR16 character : {u'a', u'b', u'c'}) machine.Queue(character);
  next();
  next();
  EXPECT_EQ(input.Character(), u'a');
  EXPECT_TRUE(machine.Firmware().Keys.Idle());

  input.ClearAction();
  machine.Wait(300ms);
  next();
  EXPECT_EQ(input.Kind, TUI_KIND_TIMER);
  EXPECT_EQ(input.Ticks, 3u);
}

TEST(InputAction, AShiftAloneIsNoKeyAndEndsTheKeysThatAreDropped) {
  TextMachine machine;
  machine.OpenBlankScreen();
  TUI_INPUT_ACTION input;
  const EFI_KEY_DATA shift{.Key = {},
                           .KeyState = {.KeyShiftState = EFI_SHIFT_STATE_VALID | EFI_LEFT_SHIFT_PRESSED,
                                        .KeyToggleState = EFI_TOGGLE_STATE_VALID | EFI_KEY_STATE_EXPOSED}};
  EFI_STATUS status = EFI_SUCCESS;
  const auto next = [&] { machine.Start([&] { status = input.GetAction(); }); };
  machine.Firmware().Keys.Queue(shift);
  next();
  EXPECT_EQ(status, EFI_UNSUPPORTED);
  EXPECT_EQ(input.Kind, TUI_KIND_NONE);

  machine.Queue(u'a');
  machine.Firmware().Keys.Queue(shift);
  machine.Queue(u'b');
  next();
  EXPECT_EQ(input.Character(), u'a');
  input.ClearAction();
  next();
  EXPECT_EQ(input.Character(), u'b');
}

}  // namespace
