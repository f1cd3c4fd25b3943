// Turning one statement or question into a control record.
#pragma once

#include "engine/core/forms/records.h"

// CONTROL_KIND_NONE for an opcode that makes no control.
CONTROL_KIND ControlKindForOpcode(IfrOpcode opcode);

// The bytes that a question's value takes in its storage.
UINT16 QuestionGetWidth(IfrOpcode question);

// Everything about the control that its own opcode and scope tell: not its page, its variable or its destination.
SETUP_CONTROL_RECORD ControlRead(EFI_HII_HANDLE handle, IfrOpcode opcode, const IFR_CONDITION* condition);

// The bytes that stand for a text in a question of this width.
std::vector<UINT8> QuestionBytesOfText(std::u16string_view text, size_t width);
