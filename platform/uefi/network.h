#pragma once

#include "platform/uefi/types.h"

struct EFI_IPv4_ADDRESS {
  friend bool operator==(const EFI_IPv4_ADDRESS&, const EFI_IPv4_ADDRESS&) = default;

  UINT8 Addr[4];
};

// Wide enough for any medium; Ethernet uses the first six bytes.
struct EFI_MAC_ADDRESS {
  UINT8 Addr[32];
};

// Makes instances of a network protocol on a controller. Each such protocol names the GUID of its binding.
struct EFI_SERVICE_BINDING_PROTOCOL {
  EFI_STATUS(EFIAPI* CreateChild)(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* child);
  EFI_STATUS(EFIAPI* DestroyChild)(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE child);
};

// The driver sets Status and then signals the event.
struct EFI_NETWORK_COMPLETION_TOKEN {
  EFI_EVENT Event;
  EFI_STATUS Status;
};

struct EFI_NETWORK_FRAGMENT_DATA {
  UINT32 FragmentLength;
  void* FragmentBuffer;
};

// The older way to configure a controller's addresses. Setup only counts the handles that have it.
struct EFI_IP4_CONFIG_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("3B95AA31-3793-434B-8667-C8070892E05E");
  using This = EFI_IP4_CONFIG_PROTOCOL*;

  EFI_STATUS(EFIAPI* Start)(This, EFI_EVENT done, EFI_EVENT reconfigured);
  EFI_STATUS(EFIAPI* Stop)(This);
  EFI_STATUS(EFIAPI* GetData)(This, UINTN* size, void* data);
};
