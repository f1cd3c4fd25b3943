// What the pages ask of a control: its options, its value, and the special control behind it.
#pragma once

#include "engine/core/forms/records.h"

struct CONTROL_OPTION_LIST {
  EFI_HII_HANDLE Handle = nullptr;  // the package list of the options' texts
  std::vector<CONTROL_OPTION> Options;
};

// The options that are not suppressed now. A checkbox gives the engine's "Disabled" and "Enabled".
CONTROL_OPTION_LIST IfrGetOptionList(const SETUP_CONTROL_RECORD& control);

// The EFI_IFR_TYPE_NUM_SIZE of an ordered list's elements; IfrTypeWidth gives their size.
UINT8 IfrGetOrderedListElementType(const SETUP_CONTROL_RECORD& control);

// The value that the innermost SUPPRESS_IF around the control compares with; 0xFFFF when there is none.
UINT16 IfrGetSuppressIfValue(const SETUP_CONTROL_RECORD& control);
// An ACTION with this value has its driver called at every refresh.
constexpr UINT16 kRefreshingActionKey = 11;

// A control is special when one of its conditions tests a variable that has a special-control record. Gives the value
// that the condition compares with: kListTemplateKey for a list template, kNoSpecialKey for an ordinary control.
UINT16 ControlGetSpecialKey(const SETUP_CONTROL_RECORD& control, const SETUP_SPECIAL_CONTROL_RECORD** record = nullptr);

// The variable that the control's special condition tests, or else its outermost one; kNoVariable when none does.
UINT32 ControlGetConditionVariable(const SETUP_CONTROL_RECORD& control);

// A copy of a list template whose special condition compares with `key`. The caller owns it, and gives it its own
// Prompt, Help, Offset, DestinationPage or PrivateOptions.
std::unique_ptr<SETUP_CONTROL_RECORD> ControlMakeInstance(const SETUP_CONTROL_RECORD& listTemplate, UINT16 key);

// The control's value in the current cache; 0 or empty when it has none.
UINT64 ControlReadNumber(const SETUP_CONTROL_RECORD& control);
std::u16string ControlReadText(const SETUP_CONTROL_RECORD& control);
// Both go through VarCacheWriteField. A text is cut or padded to the control's width.
EFI_STATUS ControlWriteNumber(const SETUP_CONTROL_RECORD& control, UINT64 value);
EFI_STATUS ControlWriteText(const SETUP_CONTROL_RECORD& control, std::u16string_view text);

// 2 for a TEXT, MaxContainers for an ordered list, otherwise the storage width.
UINT16 ControlGetValueWidth(const SETUP_CONTROL_RECORD& control);
bool ControlIsEncodedPassword(const SETUP_CONTROL_RECORD& control);

// A DATE or TIME, from or to the clock, the wake-up alarm or its variable, wherever it is kept.
EFI_STATUS ControlReadDateTime(const SETUP_CONTROL_RECORD& control, EFI_TIME& time);
EFI_STATUS ControlWriteDateTime(const SETUP_CONTROL_RECORD& control, const EFI_TIME& time);

// Takes the control's stored value into the current cache. When the two agree, an interactive control's driver is
// asked for the value instead.
EFI_STATUS ControlLoadValue(const SETUP_CONTROL_RECORD& control);

// The width of a string in text columns, and of the widest of its lines.
UINTN HiiGetStringColumns(EFI_HII_HANDLE handle, UINT16 stringId);
UINTN HiiGetTextBlockColumns(EFI_HII_HANDLE handle, UINT16 stringId);
