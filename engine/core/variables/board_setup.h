// The layouts of the two stored variables that the engine and the board's forms share.
#pragma once

#include <cstddef>

#include "platform/uefi/types.h"

constexpr CHAR16 kBoardSetupName[] = u"Setup";
constexpr EFI_GUID kBoardSetupGuid = Guid("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9");

constexpr UINT8 kCsmEnabled = 1;
constexpr UINT8 kCsmDisabled = 2;
constexpr UINT8 kNetworkBootUefi = 6;

// Only the bytes that the driver uses have names; the ForForms ranges are free for the board's questions.
struct BOARD_SETUP_DATA {
  UINT8 ForForms0[4];
  UINT8 FastBoot;
  UINT8 FastBootUsbSupport;
  UINT8 ForForms6[3];
  UINT8 TpmSupport;  // 9
  UINT8 TpmEnable;
  UINT8 TpmOperation;
  UINT8 TpmEnabledStatus;
  UINT8 TpmActiveStatus;  // 13
  UINT8 TpmOwnedStatus;
  UINT8 TpmError;
  UINT8 TpmHardware;
  UINT8 TpmDevice;
  UINT8 TpmAbsent;  // 18
  UINT8 TpmInterface;
  UINT8 TpmSpecVersion;  // 20
  UINT8 ForForms21[4];
  UINT8 TpmDeviceType;  // 25
  UINT8 ForForms26[2];
  UINT8 TpmSupportedBanks[5];  // 28
  UINT8 TpmActiveBanks[5];     // 33
  UINT8 ForForms38[2];
  UINT8 TpmSelection;  // 40
  UINT8 ForForms41[204];
  UINT8 HideSataInformation;  // 245
  UINT8 ForForms246[107];
  UINT8 PostStatusKind;     // 353
  UINT8 PostStatusPending;  // 354
  UINT8 ForForms355[68];
  UINT8 CsmChoice;   // 423: 0 leaves CsmSupport to the secure-boot setting
  UINT8 CsmSupport;  // 424
  UINT8 ForForms425[4];
  UINT8 BootDeviceControl;  // 429
  UINT8 NetworkBootPolicy;
  UINT8 StorageBootPolicy;
  UINT8 VideoBootPolicy;
  UINT8 ExpansionBootPolicy;  // 433
  UINT8 ForForms434[3];
  UINT8 StartInEasyMode;     // 437
  UINT8 TuningChoice;        // 438
  UINT8 PageTransitionsOff;  // 439
  UINT8 ForForms440[2];
  UINT8 BootMenuDisabled;  // 442
  UINT8 ForForms443[5];
  UINT8 ShowSetupPrompt;  // 448
  UINT8 ForForms449[5];
  UINT8 HideSmallImage;  // 454
  UINT8 ForForms455[1];
};
static_assert(sizeof(BOARD_SETUP_DATA) == 456);
static_assert(offsetof(BOARD_SETUP_DATA, TpmAbsent) == 18 && offsetof(BOARD_SETUP_DATA, TpmSelection) == 40);
static_assert(offsetof(BOARD_SETUP_DATA, HideSataInformation) == 245);
static_assert(offsetof(BOARD_SETUP_DATA, PostStatusKind) == 353 && offsetof(BOARD_SETUP_DATA, CsmChoice) == 423);
static_assert(offsetof(BOARD_SETUP_DATA, StartInEasyMode) == 437 && offsetof(BOARD_SETUP_DATA, ShowSetupPrompt) == 448);

// Reads the stored "Setup" variable. On failure `setup` is all zeroes.
EFI_STATUS BoardSetupRead(BOARD_SETUP_DATA& setup, UINT32* attributes = nullptr);

constexpr CHAR16 kPasswordDataName[] = u"NUVKWISetup";
constexpr EFI_GUID kPasswordDataGuid = Guid("C811FA38-42C8-4579-A9BB-60E94EDDFB34");
constexpr size_t kPasswordLength = 20;

enum class LogoMode : UINT8 { Off = 0, Automatic = 1, FullScreen = 2 };

// A password is upper-cased, padded with zeroes and encoded; all zeroes means none.
struct [[gnu::packed]] SETUP_PASSWORD_DATA {
  CHAR16 UserPassword[kPasswordLength];
  CHAR16 AdministratorPassword[kPasswordLength];
  LogoMode Logo;
};
static_assert(sizeof(SETUP_PASSWORD_DATA) == 81);
