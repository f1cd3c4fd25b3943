// The choices of the list questions, which no form can know in advance. Each function sets the PrivateOptions of a
// list instance.
#pragma once

#include <string>

#include "platform/uefi/hii.h"

struct SETUP_CONTROL_RECORD;

// A string of the package list with this text, added only the first time.
EFI_STRING_ID ListStringFor(EFI_HII_HANDLE packageList, const std::u16string& text);
// The package list that holds the texts of the choices that these functions give.
EFI_HII_HANDLE OptionTextsList(const SETUP_CONTROL_RECORD& control);

void ControlFillLanguageOptions(SETUP_CONTROL_RECORD& control);
void ControlFillBootOrderOptions(SETUP_CONTROL_RECORD& control, UINTN defaultIndex);
void ControlFillDriverOrderOptions(SETUP_CONTROL_RECORD& control, UINTN defaultIndex);

// Also moves the question's storage offset into gCurrentLegacyGroup.
void ControlFillLegacyGroupOptions(SETUP_CONTROL_RECORD& control, UINTN defaultIndex);
