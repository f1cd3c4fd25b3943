#pragma once

#include "platform/uefi/network.h"

struct EFI_UDP4_CONFIG_DATA {
  BOOLEAN AcceptBroadcast;
  BOOLEAN AcceptPromiscuous;
  BOOLEAN AcceptAnyPort;
  BOOLEAN AllowDuplicatePort;
  UINT8 TypeOfService;
  UINT8 TimeToLive;
  BOOLEAN DoNotFragment;
  UINT32 ReceiveTimeout;
  UINT32 TransmitTimeout;
  BOOLEAN UseDefaultAddress;
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  UINT16 StationPort;
  EFI_IPv4_ADDRESS RemoteAddress;
  UINT16 RemotePort;
};
static_assert(offsetof(EFI_UDP4_CONFIG_DATA, StationPort) == 26 && sizeof(EFI_UDP4_CONFIG_DATA) == 36);

struct EFI_UDP4_SESSION_DATA {
  EFI_IPv4_ADDRESS SourceAddress;
  UINT16 SourcePort;
  EFI_IPv4_ADDRESS DestinationAddress;
  UINT16 DestinationPort;
};

struct EFI_UDP4_TRANSMIT_DATA {
  const EFI_UDP4_SESSION_DATA* UdpSessionData;
  const EFI_IPv4_ADDRESS* GatewayAddress;
  UINT32 DataLength;
  UINT32 FragmentCount;
  EFI_NETWORK_FRAGMENT_DATA FragmentTable[1];
};
static_assert(offsetof(EFI_UDP4_TRANSMIT_DATA, FragmentTable) == 24);

// It belongs to the driver, which takes it back when RecycleSignal is signalled.
struct EFI_UDP4_RECEIVE_DATA {
  EFI_TIME TimeStamp;
  EFI_EVENT RecycleSignal;
  EFI_UDP4_SESSION_DATA UdpSession;
  UINT32 DataLength;
  UINT32 FragmentCount;
  EFI_NETWORK_FRAGMENT_DATA FragmentTable[1];
};
static_assert(offsetof(EFI_UDP4_RECEIVE_DATA, FragmentTable) == 48);

struct EFI_UDP4_COMPLETION_TOKEN : EFI_NETWORK_COMPLETION_TOKEN {
  union {
    EFI_UDP4_RECEIVE_DATA* RxData;
    EFI_UDP4_TRANSMIT_DATA* TxData;
  };
};

struct EFI_UDP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("3AD9DF29-4501-478D-B1F8-7F7FE70E50F3");
  static constexpr EFI_GUID kServiceBindingGuid = Guid("83F01464-99BD-45E5-B383-AF6305D8E9E6");
  using This = EFI_UDP4_PROTOCOL*;
  using Address = const EFI_IPv4_ADDRESS*;

  EFI_STATUS(EFIAPI* GetModeData)(This, EFI_UDP4_CONFIG_DATA*, void* ip4, void* managedNetwork, void* simpleNetwork);
  EFI_STATUS(EFIAPI* Configure)(This, const EFI_UDP4_CONFIG_DATA*);
  void* Groups;
  EFI_STATUS(EFIAPI* Routes)(This, BOOLEAN remove, Address subnet, Address mask, Address gateway);
  EFI_STATUS(EFIAPI* Transmit)(This, EFI_UDP4_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Receive)(This, EFI_UDP4_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Cancel)(This, EFI_UDP4_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Poll)(This);
};
static_assert(offsetof(EFI_UDP4_PROTOCOL, Poll) == 56);
