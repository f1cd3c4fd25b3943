// The exit actions, by the key that an exit link on a form carries. Both front ends run them by these ids, each with
// its own dialogs.
#pragma once

#include "platform/uefi/types.h"

enum EXIT_ACTION : UINT16 {
  EXIT_ACTION_SAVE_AND_EXIT = 1,
  EXIT_ACTION_EXIT_WITHOUT_SAVING = 2,
  EXIT_ACTION_SAVE_VALUES = 3,
  EXIT_ACTION_LOAD_PREVIOUS_VALUES = 4,
  EXIT_ACTION_LOAD_OPTIMIZED_DEFAULTS = 5,
  EXIT_ACTION_SAVE_USER_DEFAULTS = 6,
  EXIT_ACTION_RESTORE_USER_DEFAULTS = 7,
  EXIT_ACTION_SAVE_AND_RESET = 9,
  EXIT_ACTION_RESET_WITHOUT_SAVING = 10,
  EXIT_ACTION_UPDATE_FIRMWARE = 0x27,  // the graphical setup's alone
};
