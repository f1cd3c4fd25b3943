// The one place where a board's code joins the engine.

#include "engine/core/hook_table.h"

#include "engine/boot/board_hooks.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/hot_keys.h"
#include "engine/boot/post_hooks.h"
#include "engine/boot/post_logo.h"
#include "engine/core/forms/hidden_forms.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/options/drive_names.h"
#include "engine/core/variables/save.h"
#include "engine/text/application/controls/overrides.h"
#include "engine/text/dialogs/color_scheme.h"
#include "engine/text/dialogs/key_map.h"
#include "engine/text/security/hdd_security.h"
#include "engine/text/security/password_gates.h"
#include "engine/text/security/password_store.h"

namespace {

void SelectDisplayMode() { Ignore(GopModeSelectFromEdid()); }

constexpr HOOK_LIST<PlainHook> kPlain[] = {
    {HOOK_DRIVER_ENTRY, {OsIndicationsBootToSetup, PostHotKeyServiceInstall}},

    {HOOK_DRAW_POST_LOGO,
     {PostDrawLogoAndPrompt, BoardResetRequestCheck, PostDrawPromptPicture, BoardConsoleReadySignal}},
    {HOOK_POST_SCREEN_READY},
    {HOOK_POST_SCREEN_REDRAWN, {BoardConsoleReadySignal}},
    {HOOK_POST_TEXT_MODE},
    {HOOK_BOOT_FLOW_START},
    {HOOK_BOOT_WAIT_TICK},
    {HOOK_POLL_HOT_KEYS, {PostPollHotKeys, BoardHotKeyNotify}},
    {HOOK_INVALID_KEY},

    {HOOK_ENTER_SETUP, {SetupCheckPassword, BootOptionDecorateAll, BoardSetupEntryNotify}},
    {HOOK_PREPARE_SETUP_PAGES, {SetupHideConfiguredForms, TuiInstallDateTimeOverrides}},
    {HOOK_SETUP_ENTERED, {BoardCsmSettingsWatch, SetupAccessInstall, BoardSecureBootKeyCheck}},
    {HOOK_VALUE_CHANGED},
    {HOOK_VALUES_SAVED, {BoardSaveCounter}},
    {HOOK_DEFAULTS_LOADED, {BoardSecureBootKeyCheck, BoardTpmSettingsCopy}},
    {HOOK_USER_DEFAULTS_LOADED},
    {HOOK_DEFAULT_BOOT_ORDER_LOADED},
    {HOOK_PREVIOUS_VALUES_LOADED, {BoardSecureBootKeyCheck}},
    {HOOK_BEFORE_RESET, {BoardCmosFlagClear, BoardAtaSettingsPreservationOff}},

    {HOOK_SHOW_BOOT_MENU, {BootMenuRunPostUi}},
    {HOOK_BOOT_MENU_SELECTION, {BbsPopupMarkAndBoot}},
    {HOOK_PROCEED_TO_BOOT},
    {HOOK_BEFORE_BOOT_OPTION},
    {HOOK_BEFORE_LEGACY_BOOT, {SelectDisplayMode, BoardLegacyTableClear}},
    {HOOK_AFTER_LEGACY_BOOT, {LastBootVariableClear, BoardLegacyBootRetry}},
    {HOOK_BEFORE_EFI_BOOT,
     {PostTimerCancel, SelectDisplayMode, BoardLegacyTablePublish, BoardPreBootNotify, BoardOsLoaderLaunch}},
    {HOOK_AFTER_EFI_BOOT, {BoardPostBootNotify}},

    {HOOK_RESERVED_27},
};

constexpr HOOK_LIST<ArgumentHook> kWithArguments[] = {
    {HOOK_ENCODE_PASSWORD, {PasswordEncodeDefault}},
    {HOOK_LOAD_DEFAULTS, {LoadDefaultsHookDefault}},
    {HOOK_RESERVED_24},
};

constexpr HOOK_LIST<BootPasswordHook> kBootPassword[] = {
    {HOOK_CHECK_BOOT_PASSWORD, {BootPasswordPolicyGate, HddSecurityReadyWatch}}};
constexpr HOOK_LIST<KeyMapHook> kKeyMap[] = {{HOOK_MAP_KEY_TO_ACTION, {KeyMapDefault}}};
constexpr HOOK_LIST<MouseMapHook> kMouseMap[] = {{HOOK_MAP_MOUSE_TO_ACTION, {MouseMapDefault}}};
constexpr HOOK_LIST<ColorSchemeHook> kColorScheme[] = {{HOOK_GET_COLOR_SCHEME, {ColorSchemeDefault}}};

}  // namespace

constinit const HOOK_TABLE gHookTable{kPlain, kWithArguments, kBootPassword, kKeyMap, kMouseMap, kColorScheme};
