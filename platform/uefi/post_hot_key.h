#pragma once

#include "platform/uefi/types.h"

// Lets other drivers look for the POST hot keys themselves.
struct POST_HOT_KEY_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("42544F90-B0C2-42F2-884D-2769AE6599C5");

  // EFI_NOT_READY while no hot key has been pressed.
  EFI_STATUS(EFIAPI* PollHotKeys)(BOOLEAN* setupRequested, UINT32* bootFlowValue);
  void(EFIAPI* StopHotKeyTimer)();
  void(EFIAPI* FreezeDriveSecurity)();
};
static_assert(sizeof(POST_HOT_KEY_PROTOCOL) == 24);

// Another driver's settings, of which two bytes bear on the boot password.
struct BOOT_PASSWORD_POLICY_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("0302CB4F-AF05-4A16-99A9-31ADCF870890");

  UINT8 MayWaivePassword;
  UINT8 Other[68];
  UINT8 AlwaysAsk;  // when it is 1
};
static_assert(offsetof(BOOT_PASSWORD_POLICY_PROTOCOL, AlwaysAsk) == 69);
