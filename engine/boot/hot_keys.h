// The keys that steer POST: DEL, F2, '.', F8, Tab and the Key#### options.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/upper_layers.h"
#include "engine/text/boot_road.h"
#include "platform/uefi/post_ui.h"

extern std::optional<UINT16> gHotKeyBootOption;  // the option that a Key#### hot key chose

// Board code may claim further keys: a query returns what the boot flow is to run for the key, or null.
using HotKeyHandler = EFI_STATUS (*)();
using HotKeyHandlerQuery = HotKeyHandler (*)(const POPUP_HOT_KEY& key);
extern std::vector<HotKeyHandlerQuery> gHotKeyHandlerQueries;
extern HotKeyHandler gHotKeyHandler;  // the one that claimed a key

// Its default: acts on the first key of each burst that waits.
void PostPollHotKeys();

// Reads every Key#### variable, and tells the operating system that they are supported.
void HotKeyBuildBootList();

// Resets the POST message area and turns the operating system's request for setup into a boot flow.
void OsIndicationsBootToSetup();
