#pragma once

#include "platform/uefi/types.h"

enum : UINT16 {
  SCAN_NULL,
  SCAN_UP,
  SCAN_DOWN,
  SCAN_RIGHT,
  SCAN_LEFT,
  SCAN_HOME,
  SCAN_END,
  SCAN_INSERT,
  SCAN_DELETE,
  SCAN_PAGE_UP,
  SCAN_PAGE_DOWN,
  SCAN_F1,
  SCAN_F2,
  SCAN_F3,
  SCAN_F4,
  SCAN_F5,
  SCAN_F6,
  SCAN_F7,
  SCAN_F8,
  SCAN_F9,
  SCAN_F10,
  SCAN_F11,
  SCAN_F12,
  SCAN_ESC,
};

inline constexpr CHAR16 CHAR_BACKSPACE = 0x08;
inline constexpr CHAR16 CHAR_TAB = 0x09;
inline constexpr CHAR16 CHAR_LINEFEED = 0x0A;
inline constexpr CHAR16 CHAR_CARRIAGE_RETURN = 0x0D;

inline constexpr UINT32 EFI_SHIFT_STATE_VALID = 0x80000000;
inline constexpr UINT32 EFI_RIGHT_SHIFT_PRESSED = 0x01;
inline constexpr UINT32 EFI_LEFT_SHIFT_PRESSED = 0x02;
inline constexpr UINT32 EFI_RIGHT_CONTROL_PRESSED = 0x04;
inline constexpr UINT32 EFI_LEFT_CONTROL_PRESSED = 0x08;
inline constexpr UINT32 EFI_RIGHT_ALT_PRESSED = 0x10;
inline constexpr UINT32 EFI_LEFT_ALT_PRESSED = 0x20;
inline constexpr UINT32 EFI_RIGHT_LOGO_PRESSED = 0x40;
inline constexpr UINT32 EFI_LEFT_LOGO_PRESSED = 0x80;
inline constexpr UINT32 EFI_MENU_KEY_PRESSED = 0x100;
inline constexpr UINT32 EFI_SYS_REQ_PRESSED = 0x200;

inline constexpr UINT8 EFI_TOGGLE_STATE_VALID = 0x80;
inline constexpr UINT8 EFI_KEY_STATE_EXPOSED = 0x40;
inline constexpr UINT8 EFI_CAPS_LOCK_ACTIVE = 0x04;

struct EFI_INPUT_KEY {
  UINT16 ScanCode;
  CHAR16 UnicodeChar;
};

struct EFI_KEY_STATE {
  UINT32 KeyShiftState;
  UINT8 KeyToggleState;
};

struct EFI_KEY_DATA {
  EFI_INPUT_KEY Key;
  EFI_KEY_STATE KeyState;
};
static_assert(sizeof(EFI_KEY_DATA) == 12);

struct EFI_SIMPLE_TEXT_INPUT_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("387477C1-69C7-11D2-8E39-00A0C969723B");

  EFI_STATUS(EFIAPI* Reset)(EFI_SIMPLE_TEXT_INPUT_PROTOCOL*, BOOLEAN extended);
  EFI_STATUS(EFIAPI* ReadKeyStroke)(EFI_SIMPLE_TEXT_INPUT_PROTOCOL*, EFI_INPUT_KEY*);
  EFI_EVENT WaitForKey;
};

using EFI_KEY_NOTIFY_FUNCTION = EFI_STATUS(EFIAPI*)(EFI_KEY_DATA*);

struct EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("DD9E7534-7762-4698-8C14-F58517A625AA");

  EFI_STATUS(EFIAPI* Reset)(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, BOOLEAN extended);
  EFI_STATUS(EFIAPI* ReadKeyStrokeEx)(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, EFI_KEY_DATA*);
  EFI_EVENT WaitForKeyEx;
  EFI_STATUS(EFIAPI* SetState)(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, UINT8* toggleState);
  EFI_STATUS(EFIAPI* RegisterKeyNotify)
  (EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, EFI_KEY_DATA*, EFI_KEY_NOTIFY_FUNCTION, void** registration);
  EFI_STATUS(EFIAPI* UnregisterKeyNotify)(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, void* registration);
};

// A key as the firmware's key-code input reports it.
struct KEY_RECORD {
  EFI_INPUT_KEY Key;
  EFI_KEY_STATE KeyState;
  UINT32 EfiKey;
  UINT8 Reserved[3];

  // A shift or lock key went up or down; nothing was typed.
  bool IsStateOnly() const {
    return (KeyState.KeyToggleState & EFI_KEY_STATE_EXPOSED) != 0 && Key.ScanCode == 0 && Key.UnicodeChar == 0;
  }
};
static_assert(sizeof(KEY_RECORD) == 20);

struct KeyCodeInputProtocol {
  static constexpr EFI_GUID kGuid = Guid("0ADFB62D-FF74-484C-8944-F85C4BEA87A8");

  EFI_STATUS(EFIAPI* Reset)(KeyCodeInputProtocol*, BOOLEAN extended);
  EFI_STATUS(EFIAPI* ReadKey)(KeyCodeInputProtocol*, KEY_RECORD*);
  EFI_EVENT WaitForKey;
};

// Text attributes: the foreground in the low four bits, the background in the next three.
enum : UINT8 {
  EFI_BLACK,
  EFI_BLUE,
  EFI_GREEN,
  EFI_CYAN,
  EFI_RED,
  EFI_MAGENTA,
  EFI_BROWN,
  EFI_LIGHTGRAY,
  EFI_DARKGRAY,
  EFI_LIGHTBLUE,
  EFI_LIGHTGREEN,
  EFI_LIGHTCYAN,
  EFI_LIGHTRED,
  EFI_LIGHTMAGENTA,
  EFI_YELLOW,
  EFI_WHITE,
};

struct EFI_SIMPLE_TEXT_OUTPUT_MODE {
  INT32 MaxMode;
  INT32 Mode;
  INT32 Attribute;
  INT32 CursorColumn;
  INT32 CursorRow;
  BOOLEAN CursorVisible;
};

struct EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("387477C2-69C7-11D2-8E39-00A0C969723B");
  using This = EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*;

  EFI_STATUS(EFIAPI* Reset)(This, BOOLEAN extended);
  EFI_STATUS(EFIAPI* OutputString)(This, const CHAR16* text);
  EFI_STATUS(EFIAPI* TestString)(This, const CHAR16* text);
  EFI_STATUS(EFIAPI* QueryMode)(This, UINTN mode, UINTN* columns, UINTN* rows);
  EFI_STATUS(EFIAPI* SetMode)(This, UINTN mode);
  EFI_STATUS(EFIAPI* SetAttribute)(This, UINTN attribute);
  EFI_STATUS(EFIAPI* ClearScreen)(This);
  EFI_STATUS(EFIAPI* SetCursorPosition)(This, UINTN column, UINTN row);
  EFI_STATUS(EFIAPI* EnableCursor)(This, BOOLEAN visible);
  EFI_SIMPLE_TEXT_OUTPUT_MODE* Mode;
};
static_assert(offsetof(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL, Mode) == 72);

enum EFI_CONSOLE_CONTROL_SCREEN_MODE : UINT32 { EfiConsoleControlScreenText, EfiConsoleControlScreenGraphics };

struct EFI_CONSOLE_CONTROL_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("F42F7782-012E-4C12-9956-49F94304F721");
  using This = EFI_CONSOLE_CONTROL_PROTOCOL*;

  EFI_STATUS(EFIAPI* GetMode)(This, EFI_CONSOLE_CONTROL_SCREEN_MODE*, BOOLEAN* hasGraphics, BOOLEAN* inputLocked);
  EFI_STATUS(EFIAPI* SetMode)(This, EFI_CONSOLE_CONTROL_SCREEN_MODE);
  // Withholds all keys until the password is typed. An empty password unlocks.
  EFI_STATUS(EFIAPI* LockStdIn)(This, const CHAR16* password);
};
