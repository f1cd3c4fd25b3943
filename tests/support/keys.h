#pragma once

#include <concepts>
#include <string_view>

#include "platform/uefi/console.h"

// A key as a test presses it: Key::F10, u'y', or Key::Tab.With(EFI_LEFT_SHIFT_PRESSED).
struct Key {
  constexpr Key(CHAR16 character) : Character(character) {}
  constexpr Key(UINT16 scan, CHAR16 character, UINT32 shift = 0) : Scan(scan), Character(character), Shift(shift) {}

  constexpr Key With(UINT32 shift) const { return {Scan, Character, Shift | shift}; }

  UINT16 Scan = SCAN_NULL;
  CHAR16 Character;
  UINT32 Shift = 0;

  static const Key Enter, Tab, Backspace, Esc, Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete;
  static const Key F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12;
};

inline constexpr Key Key::Enter{CHAR_CARRIAGE_RETURN}, Key::Tab{CHAR_TAB}, Key::Backspace{CHAR_BACKSPACE},
    Key::Esc{SCAN_ESC, 0}, Key::Up{SCAN_UP, 0}, Key::Down{SCAN_DOWN, 0}, Key::Left{SCAN_LEFT, 0},
    Key::Right{SCAN_RIGHT, 0}, Key::Home{SCAN_HOME, 0}, Key::End{SCAN_END, 0}, Key::PageUp{SCAN_PAGE_UP, 0},
    Key::PageDown{SCAN_PAGE_DOWN, 0}, Key::Insert{SCAN_INSERT, 0}, Key::Delete{SCAN_DELETE, 0};
inline constexpr Key Key::F1{SCAN_F1, 0}, Key::F2{SCAN_F2, 0}, Key::F3{SCAN_F3, 0}, Key::F4{SCAN_F4, 0},
    Key::F5{SCAN_F5, 0}, Key::F6{SCAN_F6, 0}, Key::F7{SCAN_F7, 0}, Key::F8{SCAN_F8, 0}, Key::F9{SCAN_F9, 0},
    Key::F10{SCAN_F10, 0}, Key::F11{SCAN_F11, 0}, Key::F12{SCAN_F12, 0};

// Keys for a driver of the board whose PressKey presses one and waits until it has been acted on.
template <typename Driver>
class PressesKeys {
 public:
  // In turn: Press(Key::Down, Key::Enter).
  template <std::convertible_to<Key>... Keys>
  void Press(Keys... keys) {
    (Self().PressKey(keys), ...);
  }
  void Type(std::u16string_view text) {
    for (const CHAR16 character : text) Self().PressKey(character);
  }

 private:
  Driver& Self() { return static_cast<Driver&>(*this); }
};
