// The hard-disk security page of setup, which shows one drive at a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/upper_layers.h"
#include "platform/uefi/types.h"

struct SETUP_CONTROL_RECORD;
struct SETUP_PAGE_RECORD;

constexpr const CHAR16* kHddSecurityVariableName = u"IDESecDev";
constexpr EFI_GUID kHddSecurityVariableGuid = Guid("3DD0DE67-02D7-4129-914A-9F377CC34B0D");

struct HDD_SECURITY_PAGE_DATA {
  UINT16 DriveCount;
  UINT16 Supported;
  UINT16 Enabled;
  UINT16 Locked;
  UINT16 Frozen;
  UINT16 UserPasswordSet;
  UINT16 MasterPasswordSet;
  UINT16 MasterPasswordOffered;
  CHAR16 UserPassword[32];
  CHAR16 MasterPassword[32];
};
static_assert(offsetof(HDD_SECURITY_PAGE_DATA, UserPassword) == 16 && sizeof(HDD_SECURITY_PAGE_DATA) == 144);

// Makes the drive the page's current one and fills its state in.
void HddSecurityFillPageState(HDD_SECURITY_PAGE_DATA& page, UINTN index);

// HddSecuritySelectDrive does the same for the page's variable in the cache; this does it again for the current one.
void HddSecurityRefreshPage();
// HddSecurityRefreshVariable does it for the stored variable.

// EFI_SUCCESS when the current drive has the question's password and, if asked to verify, the text is that password.
EFI_STATUS HddPasswordCheck(const SETUP_CONTROL_RECORD& question, std::u16string_view text, bool verify);

// Sets the current drive's password, or removes it for an empty text. EFI_UNSUPPORTED for a question of another page;
// EFI_DEVICE_ERROR when the drive refused, which the caller must show (kStrHddPasswordRefused).
EFI_STATUS HddPasswordSet(const SETUP_CONTROL_RECORD& question, std::u16string_view text);

// The drive that the page shows, by the name that its link has; nothing for any other page.
std::optional<std::u16string> HddSecurityPageDriveName(const SETUP_PAGE_RECORD& page);
