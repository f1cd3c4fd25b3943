#pragma once

#include "platform/uefi/network.h"

enum EFI_DHCP4_STATE : UINT32 { Dhcp4Stopped, Dhcp4Init, Dhcp4Selecting, Dhcp4Requesting, Dhcp4Bound };

struct EFI_DHCP4_CONFIG_DATA {
  UINT32 DiscoverTryCount;
  UINT32* DiscoverTimeout;
  UINT32 RequestTryCount;
  UINT32* RequestTimeout;
  EFI_IPv4_ADDRESS ClientAddress;
  void* Dhcp4Callback;
  void* CallbackContext;
  UINT32 OptionCount;
  const UINT8* const* OptionList;  // Each as on the wire: code, length, data.
};
static_assert(sizeof(EFI_DHCP4_CONFIG_DATA) == 72);

struct EFI_DHCP4_MODE_DATA {
  EFI_DHCP4_STATE State;
  EFI_DHCP4_CONFIG_DATA ConfigData;
  EFI_IPv4_ADDRESS ClientAddress;
  EFI_MAC_ADDRESS ClientMacAddress;
  EFI_IPv4_ADDRESS ServerAddress;
  EFI_IPv4_ADDRESS RouterAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  UINT32 LeaseTime;
  void* ReplyPacket;
};
static_assert(offsetof(EFI_DHCP4_MODE_DATA, RouterAddress) == 120 && sizeof(EFI_DHCP4_MODE_DATA) == 144);

struct EFI_DHCP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("8A219718-4EF5-4761-91C8-C0F04BDA9E56");
  static constexpr EFI_GUID kServiceBindingGuid = Guid("9D9A39D8-BD42-4A73-A4D5-8EE94BE11380");
  using This = EFI_DHCP4_PROTOCOL*;

  EFI_STATUS(EFIAPI* GetModeData)(This, EFI_DHCP4_MODE_DATA*);
  EFI_STATUS(EFIAPI* Configure)(This, const EFI_DHCP4_CONFIG_DATA*);
  EFI_STATUS(EFIAPI* Start)(This, EFI_EVENT done);
  void* RenewRebind;
  void* Release;
  EFI_STATUS(EFIAPI* Stop)(This);
};
static_assert(offsetof(EFI_DHCP4_PROTOCOL, Stop) == 40);
