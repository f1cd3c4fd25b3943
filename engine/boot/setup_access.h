// The engine's side of SETUP_ACCESS_PROTOCOL.
#pragma once

#include <span>
#include <string_view>

#include "platform/uefi/setup_access.h"

// Set by the graphical edit box while it handles a stepping key.
extern UINT64 gEditFlags;

// The named variable's bytes in the current cache, to read or change in place; empty when it has none.
std::span<UINT8> SetupAccessFindVariable(std::u16string_view name, const EFI_GUID& guid);

// Implemented by the graphical pop-ups.
void EFIAPI SetupAccessShowTextInput(EFI_HII_HANDLE packageList, UINT16 titleId, UINT16 promptId, CHAR16* buffer,
                                     UINTN capacity);
EFI_STATUS EFIAPI SetupAccessLaunchOcProfile(OC_PROFILE_CALLBACK callback);
