// What drivers call themselves and their controllers. Each name is empty when there is none.
#pragma once

#include <string>

#include "platform/uefi/types.h"

std::u16string DriverName(EFI_HANDLE driver);
std::u16string ControllerName(EFI_HANDLE driver, EFI_HANDLE controller, EFI_HANDLE child);

// From the first of the drivers that manage the controller that has a name for it, or for the child.
std::u16string GetControllerDisplayName(EFI_HANDLE controller, EFI_HANDLE child = nullptr);
