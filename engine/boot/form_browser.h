// EFI_FORM_BROWSER2_PROTOCOL: other drivers show their forms with this setup, and reach their uncommitted values.
#pragma once

#include "engine/core/upper_layers.h"
#include "platform/uefi/hii.h"

extern EFI_FORM_BROWSER2_PROTOCOL gFormBrowser;

// Uninstalls the form browser that is there, if any, and returns it.
EFI_FORM_BROWSER2_PROTOCOL* FormBrowserRemoveExisting();
// Lets go of what the drivers' reads of their stores left behind.
void FormBrowserForgetStores();
