// Sets, changes or clears the password of a PASSWORD question.
#pragma once

struct SETUP_CONTROL_RECORD;

void PasswordPopupShow(const SETUP_CONTROL_RECORD& question);

// The answers to its message boxes: the same question again with empty fields, or the removal of its password.
void PasswordPopupRetry();
void PasswordPopupRemovePassword();

// Wipes what was typed.
void PasswordPopupClear();
