// The engine's confirmations and warnings.
#pragma once

#include "platform/uefi/hii.h"
#include "resources/strings.h"

struct SETUP_MESSAGE {
  UINT16 Title = 0;
  UINT16 Text = 0;
  EFI_HII_HANDLE Handle = nullptr;  // the package list of both strings; null for the engine's own
};

constexpr SETUP_MESSAGE MSG_LOAD_PREVIOUS_VALUES{kStrLoadPreviousValues, kStrAskLoadPreviousValues};
constexpr SETUP_MESSAGE MSG_LOAD_FAILSAFE_DEFAULTS{kStrLoadFailSafeDefaults, kStrAskLoadFailSafeDefaults};
constexpr SETUP_MESSAGE MSG_LOAD_OPTIMIZED_DEFAULTS{kStrLoadOptimizedDefaults, kStrAskLoadOptimizedDefaults};
constexpr SETUP_MESSAGE MSG_SAVE_VALUES{kStrSaveValues, kStrAskSaveValues};
constexpr SETUP_MESSAGE MSG_SAVE_AND_EXIT{kStrSaveAndExit, kStrAskSaveAndExit};
constexpr SETUP_MESSAGE MSG_EXIT_WITHOUT_SAVING{kStrExitWithoutSaving, kStrAskExitWithoutSaving};
constexpr SETUP_MESSAGE MSG_SAVE_AND_RESET{kStrSaveAndReset, kStrAskSaveAndReset};
constexpr SETUP_MESSAGE MSG_RESET_WITHOUT_SAVING{kStrResetWithoutSaving, kStrAskResetWithoutSaving};
constexpr SETUP_MESSAGE MSG_GENERAL_HELP{kStrGeneralHelp, kStrGeneralHelpKeys};
constexpr SETUP_MESSAGE MSG_SAVE_USER_DEFAULTS{kStrSaveUserDefaults, kStrAskSaveValues};
constexpr SETUP_MESSAGE MSG_RESTORE_USER_DEFAULTS{kStrRestoreUserDefaults, kStrAskRestoreUserDefaults};
constexpr SETUP_MESSAGE MSG_INVALID_PASSWORD{kStrError, kStrInvalidPassword};
constexpr SETUP_MESSAGE MSG_CLEAR_OLD_PASSWORD{kStrWarning, kStrAskClearOldPassword};
constexpr SETUP_MESSAGE MSG_CLEAR_OLD_PREFIX{kStrWarning, kStrClearOldPrefix};
constexpr SETUP_MESSAGE MSG_SECURE_BOOT_SHELL{kStrWarning, kStrSecureBootShell};
constexpr SETUP_MESSAGE MSG_INVALID_INPUT_RANGE{kStrError, kStrInvalidInputRange};
constexpr SETUP_MESSAGE MSG_RESERVED_BOOT_OPTION{kStrWarning, kStrReservedBootOption};
constexpr SETUP_MESSAGE MSG_BOOT_OPTION_NAME_RESERVED{kStrWarning, kStrBootOptionNameReserved};
constexpr SETUP_MESSAGE MSG_SET_BOOT_OPTION_NAME{kStrWarning, kStrSetBootOptionName};
constexpr SETUP_MESSAGE MSG_SET_DRIVER_OPTION_NAME{kStrWarning, kStrSetDriverOptionName};
constexpr SETUP_MESSAGE MSG_SAVE_FAILED{kStrError, kStrSaveFailed};
