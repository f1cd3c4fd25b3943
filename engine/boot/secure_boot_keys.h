// What setup shows of the firmware's Secure Boot keys: where each key variable's content came from.
#pragma once

#include "platform/uefi/types.h"

enum class SecureBootKeyState : UINT8 { Absent, Custom, Default, DefaultAndMore, TestKey };

// The volatile variable "SecureVarPresent".
struct SECURE_VAR_PRESENT {
  SecureBootKeyState Dbx, Dbt, Dbr, Db, Kek, Pk;
};
static_assert(sizeof(SECURE_VAR_PRESENT) == 6);
