// Starting other programs from inside setup.
#pragma once

#include <functional>

#include "engine/core/forms/records.h"

inline constexpr EFI_GUID kShellFile = Guid("C57AD6B7-0515-40A8-9D21-551652854E37");

// Lends the screen and the mouse to whatever `launch` starts, and takes them back when it returns.
EFI_STATUS PageLaunch(const std::function<EFI_STATUS()>& launch);
// Boots an entry of the boot menu. If that comes back, so does the current page.
void PageLaunchBootEntry(UINTN entry);

// Does what a link's special-control record asks for. True when that was all that the link is for.
bool PageSpecialControlActivate(SETUP_CONTROL_RECORD& control);
