// The positions in the setup data's variable list that have a fixed role.
#pragma once

#include <algorithm>
#include <span>

#include "platform/uefi/types.h"

enum SETUP_VARIABLE_INDEX : UINT32 {
  SETUP_VAR_BOARD = 0,  // BOARD_SETUP_DATA
  SETUP_VAR_LANGUAGE = 1,
  SETUP_VAR_TIMEOUT = 2,
  SETUP_VAR_USER_DEFAULTS = 3,
  SETUP_VAR_DRIVER_ENTRIES = 4,  // a count, then the handle, prompt and help of each driver's entry
  SETUP_VAR_PASSWORDS = 5,       // SETUP_PASSWORD_DATA
  SETUP_VAR_HDD_SECURITY = 6,
  SETUP_VAR_BOOT_ORDER = 7,
  SETUP_VAR_LEGACY_DEV_ORDER = 8,
  SETUP_VAR_DELETE_BOOT_OPTION = 9,
  SETUP_VAR_ADD_BOOT_OPTION = 10,
  SETUP_VAR_BOOT_OPTION_COUNT = 11,
  SETUP_VAR_BOOT_MENU_COUNT = 12,
  SETUP_VAR_LEGACY_GROUP_COUNT = 13,
  SETUP_VAR_LEGACY_GROUP_SIZE = 15,
  SETUP_VAR_DYNAMIC_PAGE_COUNT = 18,
  SETUP_VAR_DRIVER_OPTION_COUNT = 22,
  SETUP_VAR_DRIVER_ORDER = 23,
  SETUP_VAR_ADD_DRIVER_OPTION = 24,
  SETUP_VAR_DELETE_DRIVER_OPTION = 25,
};

// Indices from First to Last.
struct SETUP_VAR_RUN {
  UINT32 First;
  UINT32 Last;
};

constexpr bool VariableIsInRuns(UINT32 index, std::span<const SETUP_VAR_RUN> runs) {
  return std::ranges::any_of(runs,
                             [index](const SETUP_VAR_RUN& run) { return run.First <= index && index <= run.Last; });
}

// UEFI variables of their own, whatever the varstore that a form gives them.
inline constexpr SETUP_VAR_RUN SETUP_VAR_PLAIN_SET[] = {{1, 15}, {22, 25}, {47, 54}};
// The engine's own counts and lists, which are no choice of the user's.
inline constexpr SETUP_VAR_RUN kEngineVariables[] = {{4, 4}, {9, 15}, {17, 20}, {22, 22}, {24, 30}};

constexpr bool VariableIsOrder(UINT32 index) {
  return index == SETUP_VAR_BOOT_ORDER || index == SETUP_VAR_LEGACY_DEV_ORDER || index == SETUP_VAR_DRIVER_ORDER;
}

// Of a control that has no value. Every cache function refuses it.
constexpr UINT32 kNoVariable = 0xFFFFFFFF;

// The variable with this varstore id holds 1 when a save is followed by a reset.
constexpr UINT32 VARSTORE_ID_SAVE_FLAG = 0xF017;
