// The keys that steer POST: DEL, F2, '.', F8, Tab and the Key#### options.
#pragma once

#include <optional>
#include <vector>

#include "platform/uefi/post_ui.h"

extern std::optional<UINT16> gHotKeyBootOption;  // the option that a Key#### hot key chose

// Board code may claim further keys: a query returns what the boot flow is to run for the key, or null.
using HotKeyHandler = EFI_STATUS (*)();
using HotKeyHandlerQuery = HotKeyHandler (*)(const POPUP_HOT_KEY& key);
extern std::vector<HotKeyHandlerQuery> gHotKeyHandlerQueries;
extern HotKeyHandler gHotKeyHandler;  // the one that claimed a key

// Runs HOOK_POLL_HOT_KEYS.
void PollHotKeys();

// Its default: acts on the first key of each burst that waits.
void PostPollHotKeys();

// A pattern that holds both bits of a modifier accepts its left or its right key.
bool KeyShiftStateMatches(UINT32 keyState, UINT32 pattern);

// Reads every Key#### variable, and tells the operating system that they are supported.
void HotKeyBuildBootList();

// Read them again, or forget them.
void HotKeyListRebuild();
void HotKeyListClear();

// Resets the POST message area and turns the operating system's request for setup into a boot flow.
void OsIndicationsBootToSetup();
