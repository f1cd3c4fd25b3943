// The "BootFlow" variable, through which other drivers say what a boot is for.
#pragma once

#include "platform/uefi/types.h"

// What this boot is for. Other drivers pass one in the "BootFlow" variable.
enum class BootFlowCode : UINT32 {
  Normal = 0,
  ErrorPage = 1,
  RecoveryPage = 2,
  SetupForOs = 4,  // asked for through OsIndications
  NoSetup = 5,
  BootMenu = 6,
  FastBoot = 7,
  FlashPage = 9,
  HotKeyBoot = 0xA,
  BoardImage = 0xB,
  ClaimedHotKey = 0x1005,
  UpdatePage = 0xA001,
  UpdatePageAgain = 0xA002,
};

constexpr EFI_GUID kBootFlowGuid = Guid("EF152FB4-7B2F-427D-BDB4-7E0A05826E64");

// Normal when it is absent.
BootFlowCode BootFlowReadCode();
EFI_STATUS BootFlowWriteCode(BootFlowCode code);
// The code lasts until the next boot only, so one that cannot be written costs at most this boot's choice, never a
// stored setting.
void BootFlowPublishCode(BootFlowCode code);
