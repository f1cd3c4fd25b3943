// The driver's face during POST, and the protocol through which another driver may take it over.
#pragma once

#include "platform/uefi/hii.h"
#include "platform/uefi/services.h"

enum class BootPhase : UINT64 {
  Started,
  TextPost,
  Logo,
  Waiting,  // for a hot key or the time-out
  SetupEntered,
  GraphicalSetup,
  BootMenu,
  Booting,
};

// A key that ends a box or picks a menu item. ShiftState is a pattern for KeyShiftStateMatches.
struct POPUP_HOT_KEY {
  UINT16 ScanCode;
  CHAR16 UnicodeChar;
  UINT32 ShiftState;
};
static_assert(sizeof(POPUP_HOT_KEY) == 8);

enum class POST_MENU_ITEM_KIND : UINT8 { Normal, Disabled, Hidden, HiddenAbortKey };

// Index is the item's place in display order: the visible items first, then the hidden ones.
using POST_MENU_ITEM_CALLBACK = void(EFIAPI*)(UINT64 context, void* menu, UINT16* index);

struct POST_MENU_ITEM {
  static constexpr UINT16 kSeparatorText = 0;
  static constexpr UINT16 kHiddenText = 1;

  UINT16 Text;  // a string id of the menu's package list, or one of the two above
  POPUP_HOT_KEY Key;
  POST_MENU_ITEM_CALLBACK Callback;
  UINT64 Context;
  POST_MENU_ITEM_KIND Kind;
};
static_assert(offsetof(POST_MENU_ITEM, Key) == 4 && offsetof(POST_MENU_ITEM, Callback) == 16 &&
              offsetof(POST_MENU_ITEM, Kind) == 32 && sizeof(POST_MENU_ITEM) == 40);

// Any other value accepts every character.
enum class TextEntryClass : UINT8 { Any, Digits, Letters, LettersAndDigits, AskCallback };

struct TEXT_ENTRY_ITEM {
  UINT16 Prompt;
  UINT8 MaxLength;
  TextEntryClass Accepts;
  BOOLEAN Masked;
  CHAR16* Buffer;  // MaxLength + 1 characters: the initial text, then the accepted one
};
static_assert(offsetof(TEXT_ENTRY_ITEM, Buffer) == 8 && sizeof(TEXT_ENTRY_ITEM) == 16);

using TEXT_ENTRY_VALIDATE = BOOLEAN(EFIAPI*)(UINTN item, CHAR16 character, CHAR16* text);

enum class MessageBoxType : UINT8 { NoButtons, Ok, OkCancel, YesNo, CustomButtons, Progress };
enum class ProgressBoxOperation : UINT8 { Open = 1, Update, Close };

using POST_SHOW_MESSAGE_BOX = EFI_STATUS(EFIAPI*)(const CHAR16* title, const CHAR16* message, MessageBoxType type,
                                                  UINT8* result);
using POST_START_PROGRESS_BAR = EFI_STATUS(EFIAPI*)(UINTN x, UINTN y, UINTN width, UINTN height, UINTN steps);
using POST_ADVANCE_PROGRESS_BAR = EFI_STATUS(EFIAPI*)();
using POST_GET_BOOT_PHASE = UINT32(EFIAPI*)();
using POST_SHOW_INFO_BOX = EFI_STATUS(EFIAPI*)(const CHAR16* title, const CHAR16* message, UINTN timeoutSeconds,
                                               EFI_EVENT* event);
// A null package list means the engine's own.
using POST_SHOW_MENU = EFI_STATUS(EFIAPI*)(EFI_HII_HANDLE packageList, UINT16 titleId, UINT16 helpId,
                                           POST_MENU_ITEM* items, UINT16 count, UINT16* selection);
using POST_SHOW_MESSAGE_BOX_WITH_KEYS = EFI_STATUS(EFIAPI*)(const CHAR16* title, const CHAR16* message,
                                                            const CHAR16* legend, UINT32 flags, MessageBoxType type,
                                                            const UINT16* labels, UINT16 labelCount,
                                                            const POPUP_HOT_KEY* hotKeys, UINT16 hotKeyCount,
                                                            UINT8* result, POPUP_HOT_KEY* keyPressed);
using POST_SHOW_PROGRESS_BOX = EFI_STATUS(EFIAPI*)(ProgressBoxOperation operation, const CHAR16* title,
                                                   const CHAR16* message, const CHAR16* legend, UINTN percent,
                                                   void** box, POPUP_HOT_KEY* key);
using POST_SHOW_TEXT_ENTRY_BOX = EFI_STATUS(EFIAPI*)(EFI_HII_HANDLE packageList, UINT16 titleId, TEXT_ENTRY_ITEM* items,
                                                     UINT16 count, TEXT_ENTRY_VALIDATE validate);

struct POST_UI_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF");
  // The one attribute that PrintMessageWithAttribute accepts.
  static constexpr UINTN kAtCursor = 1;

  EFI_STATUS(EFIAPI* RunBootFlow)();
  EFI_STATUS(EFIAPI* PrintMessage)(const CHAR16* message);
  EFI_STATUS(EFIAPI* PrintMessageWithAttribute)(const CHAR16* message, UINTN attribute);
  EFI_STATUS(EFIAPI* DrawGraphicsString)
  (const CHAR16* text, UINTN x, UINTN y, UINT32 alignment, UINT32 foreground, UINT32 background);
  POST_SHOW_MESSAGE_BOX ShowMessageBox;
  EFI_STATUS(EFIAPI* SwitchToTextPost)();
  EFI_STATUS(EFIAPI* SetCursor)(UINTN column, UINTN row);
  EFI_STATUS(EFIAPI* GetCursor)(UINTN* column, UINTN* row);
  POST_START_PROGRESS_BAR StartProgressBar;
  POST_ADVANCE_PROGRESS_BAR AdvanceProgressBar;
  POST_GET_BOOT_PHASE GetBootPhase;
  POST_SHOW_INFO_BOX ShowInfoBox;
  EFI_STATUS(EFIAPI* SetDefaultAttribute)(UINT8 attribute);
  POST_SHOW_MENU ShowMenu;
  POST_SHOW_MESSAGE_BOX_WITH_KEYS ShowMessageBoxWithKeys;
  POST_SHOW_PROGRESS_BOX ShowProgressBox;
  EFI_STATUS(EFIAPI* GetDefaultAttribute)(UINT8* attribute);
  POST_SHOW_TEXT_ENTRY_BOX ShowTextEntryBox;
};
static_assert(offsetof(POST_UI_PROTOCOL, ShowMenu) == 13 * 8 && sizeof(POST_UI_PROTOCOL) == 18 * 8);

struct SETUP_SCREEN_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("73905351-EB4D-4637-A83B-D1BF6C1C48EB");

  EFI_STATUS(EFIAPI* InvalidateBootLogo)();
  UINTN Rows;
  UINTN Columns;
};
static_assert(sizeof(SETUP_SCREEN_INFO_PROTOCOL) == 24);

enum class POST_UI_OVERRIDE_DATA_ID : UINT32 {
  HiiHandle = 0,
  Languages = 3,
  GraphicsOutput = 4,
  BootPhase = 5,
  QuietBoot = 6,
  FlowFlags = 7,
  BootOrderMarker = 8,
  DriverOrderMarker = 9,
  BgrtTable = 12,
  BgrtTableKey = 13,
};

struct POST_UI_LANGUAGE {
  const CHAR8* Code;
  const CHAR16* WideCode;
  const CHAR16* Name;
  UINT16 NameId;
};
static_assert(sizeof(POST_UI_LANGUAGE) == 32);

// Shared with the override, which may set the last byte.
struct POST_FLOW_FLAGS {
  UINT8 Reserved[2];
  BOOLEAN KeepWaiting;  // setup opens again whenever it is left, and nothing may boot
  BOOLEAN OverrideOwnsBootPhase;
};
static_assert(sizeof(POST_FLOW_FLAGS) == 4);

struct POST_UI_OVERRIDE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("113FD31A-BE8B-418B-B034-7EAFE5C60C99");

  POST_SHOW_MESSAGE_BOX ShowMessageBox;
  POST_START_PROGRESS_BAR StartProgressBar;
  POST_ADVANCE_PROGRESS_BAR AdvanceProgressBar;
  POST_GET_BOOT_PHASE GetBootPhase;
  POST_SHOW_INFO_BOX ShowInfoBox;
  POST_SHOW_MENU ShowMenu;
  POST_SHOW_MESSAGE_BOX_WITH_KEYS ShowMessageBoxWithKeys;
  POST_SHOW_PROGRESS_BOX ShowProgressBox;
  POST_SHOW_TEXT_ENTRY_BOX ShowTextEntryBox;
  EFI_STATUS(EFIAPI* ReadPasswordText)(CHAR16* buffer, UINTN maxLength, UINTN column, UINTN row);
  void(EFIAPI* DrawPasswordBox)(UINT16 titleId, UINTN width, UINTN* column, UINTN* row);
  void(EFIAPI* ShowPasswordError)(UINTN width, UINT16 messageId, UINTN column, UINTN row, BOOLEAN wait);
  EFI_STATUS(EFIAPI* Initialize)(EFI_HANDLE image, EFI_SYSTEM_TABLE* systemTable);
  void* Unused;
  EFI_STATUS(EFIAPI* SetData)(POST_UI_OVERRIDE_DATA_ID id, BOOLEAN set, void* first, void* second);
  // Mode 0 at boot, 1 at setup. Returns the access level granted.
  UINT32(EFIAPI* PromptPassword)(UINT32 mode, UINTN* attempts, UINTN reserved);
};
static_assert(offsetof(POST_UI_OVERRIDE_PROTOCOL, SetData) == 14 * 8 && sizeof(POST_UI_OVERRIDE_PROTOCOL) == 16 * 8);
