// The board's own steps in the hook table. A step whose protocol is missing does nothing.
#pragma once

// POST
void BoardResetRequestCheck();
void BoardConsoleReadySignal();
void BoardHotKeyNotify();

// Setup entry
void BoardSetupEntryNotify();
void BoardCsmSettingsWatch();
void SetupAccessInstall();

// Boot
void BoardLegacyTablePublish();
void BoardLegacyTableClear();
void BoardPreBootNotify();
void BoardPostBootNotify();
void BoardOsLoaderLaunch();
void BoardLegacyBootRetry();

// Save and defaults
void BoardSaveCounter();
void BoardSecureBootKeyCheck();
void BoardTpmSettingsCopy();

// Reset
void BoardCmosFlagClear();
void BoardAtaSettingsPreservationOff();
