/*
 * Turns one random roll per act into a key press, a click, a turn of the wheel, a wait or a drag.
 * Points come from the texts that the screen shows or from anywhere on it, and a key is followed
 * by a short wait. The choices draw from one generator, so adding or reordering a draw changes
 * what a seed does from there on.
 */
#include "tests/hostile/monkey.h"

#include "tests/support/shown_texts.h"

namespace {

// Repeats are weights: Down comes up four times in fourteen.
constexpr Key kMoves[] = {
    Key::Down,  Key::Down, Key::Down, Key::Down,   Key::Up,       Key::Left, Key::Right,
    Key::Right, Key::Home, Key::End,  Key::PageUp, Key::PageDown, Key::Tab,  Key::Tab.With(EFI_LEFT_SHIFT_PRESSED)};
constexpr Key kEdits[] = {u'+', u'-', u'+', u' ',  u'0',      u'1',           u'5',        u'9',
                          u'.', u'a', u'F', u'\\', u'\u4E2D', Key::Backspace, Key::Delete, Key::Insert};
constexpr Key kFunctions[] = {Key::F1, Key::F2, Key::F2.With(EFI_LEFT_CONTROL_PRESSED),
                              Key::F3, Key::F4, Key::F5,
                              Key::F6, Key::F7, Key::F7,
                              Key::F8, Key::F9, Key::F10,
                              Key::F11};

}  // namespace

void Monkey::Act() {
  // Each limit below is a running total in thousandths: Enter has 530 - 400, or 13 in a hundred.
  const int roll = Below(1000);
  if (roll < 400) return Press(OneOf(kMoves));
  if (roll < 530) return Press(Key::Enter);
  if (roll < 660) return Press(OneOf(kEdits));
  if (roll < 700) return Press(Key::Esc);
  if (roll < 730) return Press(OneOf(kFunctions));
  if (roll < 860) return Click(SomeText());
  if (roll < 920) return Click(Anywhere());
  if (roll < 930) return Click(SomeText(), board::kRightButton);
  if (roll < 965) return mMachine.TurnWheel(Below(7) - 3);
  if (roll < 970) return mMachine.Wait(1s);
  if (roll < 971) return Press(Key::F12);
  const Point from = Below(2) ? SomeText() : Anywhere();
  // The button may stay down while other things happen.
  if (roll < 980) return mMachine.MovePointer(from.X, from.Y, board::kLeftButton);
  Drag(from, Below(2) ? SomeText() : Anywhere());
}

Monkey::Point Monkey::Anywhere() {
  const auto& mode = *mMachine.Firmware().Screen.Mode->Info;
  // Braces evaluate from left to right, so X takes the first random number and a seed stays
  // repeatable.
  return {Below(mode.HorizontalResolution), Below(mode.VerticalResolution)};
}

Monkey::Point Monkey::SomeText() {
  const std::vector<ShownText> texts = ShownTexts();
  // On an empty list OneOf would take a remainder by zero.
  if (texts.empty()) return Anywhere();
  const ShownText text = OneOf(texts);
  return {text.MiddleX(), text.MiddleY()};
}

void Monkey::Press(Key key) {
  mMachine.Queue(key);
  // 20, 40, 60 or 80 ms.
  mMachine.Wait(20ms * (1 + Below(4)));
}

void Monkey::Click(Point place, UINT8 button) {
  mMachine.MovePointer(place.X, place.Y, button);
  mMachine.MovePointer(place.X, place.Y);
}
