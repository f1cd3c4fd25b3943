// What the core needs of the two engine layers above it, the text interface and the boot road, which implement it.
#pragma once

#include <string_view>
#include <vector>

#include "base/secret_text.h"
#include "platform/uefi/console.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/post_ui.h"

struct MOUSE_ACTION_DATA;
struct SETUP_MESSAGE;
struct TUI_COLOR_SCHEME;
struct VariableName;
enum TUI_ACTION_CODE : UINT32;

// Of the boot road. The entry keeps the driver's own image.
extern EFI_HANDLE gDriverImageHandle;
// Where the machine is on its way to the operating system.
extern BootPhase gBootPhase;
extern UINTN gBootFlowNesting;
extern bool gSetupActive;
// During SendForm, the package lists to show and the form set that was asked for, if one was. Otherwise empty.
extern std::vector<EFI_HII_HANDLE> gSendFormHandles;
extern const EFI_GUID* gSendFormFormSetGuid;

// Graphical setup swaps five of these services while it runs, so the engine shows its own boxes through this table
// too.
extern POST_UI_PROTOCOL gPostUi;

// The Key#### hot keys: forget them, and take one that a walk of the variables meets.
void HotKeyListClear();
void HotKeyListTake(const VariableName& variable);

// Of the text interface: who is there, decided once per boot by the first password gate that asks.
enum class AccessLevel : UINT32 { Undecided, User, Administrator };
extern AccessLevel gAccessLevel;

// The defaults of the hooks that the text interface serves.
bool PostCheckBootPassword();
TUI_ACTION_CODE KeyMapDefault(KEY_RECORD key);
TUI_ACTION_CODE MouseMapDefault(const MOUSE_ACTION_DATA* mouse);
void ColorSchemeDefault(TUI_COLOR_SCHEME& scheme);

// What the text setup application has to draw again. Dialogs may ask whether or not one runs.
struct TuiRedrawRequest {
  bool Redraw = false;
  bool Leave = false;  // the values are saved, and the application is to end
};
extern TuiRedrawRequest gTuiRedraw;

// A text Yes/No box. True for Yes.
bool TuiUserAgrees(const SETUP_MESSAGE& question);

// The text setup's half of a driver's request to leave its page. False when no text page is shown.
bool TuiLeavePage(EFI_BROWSER_ACTION_REQUEST request);

// The text as a password field of `size` bytes stores it. An empty text stays all zeros, which means "no password".
SecretText PasswordDuplicateEncoded(std::u16string_view text, UINTN size);

// The hard-disk security page's variable in the cache, filled for the chosen drive.
void HddSecuritySelectDrive(UINTN index);
// The same for the stored variable. Returns the string id of the drive's name, 0 when there is no such drive.
UINT16 HddSecurityRefreshVariable(UINTN index);
