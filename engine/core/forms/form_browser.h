// EFI_FORM_BROWSER2_PROTOCOL: other drivers show their forms with this setup, and reach their uncommitted values.
#pragma once

#include <vector>

#include "platform/uefi/hii.h"

extern EFI_FORM_BROWSER2_PROTOCOL gFormBrowser;

// Uninstalls the form browser that is there, if any, and returns it.
EFI_FORM_BROWSER2_PROTOCOL* FormBrowserRemoveExisting();

// During SendForm, the package lists to show and the form set that was asked for, if one was. Otherwise empty.
extern std::vector<EFI_HII_HANDLE> gSendFormHandles;
extern const EFI_GUID* gSendFormFormSetGuid;
