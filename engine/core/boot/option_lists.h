// The choices of the list questions, which no form can know in advance. Each function sets the PrivateOptions of a
// list instance.
#pragma once

#include "platform/uefi/types.h"

struct SETUP_CONTROL_RECORD;

void ControlFillLanguageOptions(SETUP_CONTROL_RECORD& control);
void ControlFillBootOrderOptions(SETUP_CONTROL_RECORD& control, UINTN defaultIndex);
void ControlFillDriverOrderOptions(SETUP_CONTROL_RECORD& control, UINTN defaultIndex);

// Also moves the question's storage offset into gCurrentLegacyGroup.
void ControlFillLegacyGroupOptions(SETUP_CONTROL_RECORD& control, UINTN defaultIndex);
