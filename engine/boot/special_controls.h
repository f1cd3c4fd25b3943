// Links that do something instead of leading to a form.
#pragma once

#include "engine/text/boot_road.h"
#include "platform/uefi/types.h"

struct SETUP_CONTROL_RECORD;
struct SETUP_SPECIAL_CONTROL_RECORD;

// For both front ends: the kinds that only prepare the page behind the link (driver notification,
// legacy group, hard-disk security, driver health). Other kinds do nothing here.
void SpecialControlPreparePage(SETUP_CONTROL_RECORD& control, const SETUP_SPECIAL_CONTROL_RECORD& special, UINT16 key);

// Launches the firmware file that the record names, or else one of its paths.
EFI_STATUS SpecialControlLaunchFile(const SETUP_SPECIAL_CONTROL_RECORD& special);

// SpecialControlRunAction, which the text setup reaches through engine/text/boot_road.h, carries out every kind.
