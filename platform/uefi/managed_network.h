#pragma once

#include "platform/uefi/network.h"

struct EFI_SIMPLE_NETWORK_MODE {
  UINT32 State;
  UINT32 HwAddressSize;
  UINT32 MediaHeaderSize;
  UINT32 MaxPacketSize;
  UINT32 NvRamSize;
  UINT32 NvRamAccessSize;
  UINT32 ReceiveFilterMask;
  UINT32 ReceiveFilterSetting;
  UINT32 MaxMCastFilterCount;
  UINT32 MCastFilterCount;
  EFI_MAC_ADDRESS MCastFilter[16];
  EFI_MAC_ADDRESS CurrentAddress;
  EFI_MAC_ADDRESS BroadcastAddress;
  EFI_MAC_ADDRESS PermanentAddress;
  UINT8 IfType;
  BOOLEAN MacAddressChangeable;
  BOOLEAN MultipleTxSupported;
  BOOLEAN MediaPresentSupported;
  BOOLEAN MediaPresent;
};
static_assert(offsetof(EFI_SIMPLE_NETWORK_MODE, CurrentAddress) == 552 && sizeof(EFI_SIMPLE_NETWORK_MODE) == 656);

struct EFI_MANAGED_NETWORK_CONFIG_DATA {
  UINT32 ReceivedQueueTimeoutValue;
  UINT32 TransmitQueueTimeoutValue;
  UINT16 ProtocolTypeFilter;
  BOOLEAN EnableUnicastReceive;
  BOOLEAN EnableMulticastReceive;
  BOOLEAN EnableBroadcastReceive;
  BOOLEAN EnablePromiscuousReceive;
  BOOLEAN FlushQueuesOnReset;
  BOOLEAN EnableReceiveTimestamps;
  BOOLEAN DisableBackgroundPolling;
};
static_assert(sizeof(EFI_MANAGED_NETWORK_CONFIG_DATA) == 20);

struct EFI_MANAGED_NETWORK_RECEIVE_DATA {
  EFI_TIME Timestamp;
  EFI_EVENT RecycleEvent;
  UINT32 PacketLength;
  UINT32 HeaderLength;
  UINT32 AddressLength;
  UINT32 DataLength;
  BOOLEAN BroadcastFlag;
  BOOLEAN MulticastFlag;
  BOOLEAN PromiscuousFlag;
  UINT16 ProtocolType;
  const void* DestinationAddress;
  const void* SourceAddress;
  const void* MediaHeader;
  const void* PacketData;
};
static_assert(offsetof(EFI_MANAGED_NETWORK_RECEIVE_DATA, PacketData) == 72);

struct EFI_MANAGED_NETWORK_TRANSMIT_DATA {
  const EFI_MAC_ADDRESS* DestinationAddress;
  const EFI_MAC_ADDRESS* SourceAddress;
  UINT16 ProtocolType;
  UINT32 DataLength;
  UINT16 HeaderLength;
  UINT16 FragmentCount;
  EFI_NETWORK_FRAGMENT_DATA FragmentTable[1];
};
static_assert(offsetof(EFI_MANAGED_NETWORK_TRANSMIT_DATA, FragmentTable) == 32);

struct EFI_MANAGED_NETWORK_COMPLETION_TOKEN : EFI_NETWORK_COMPLETION_TOKEN {
  union {
    EFI_MANAGED_NETWORK_RECEIVE_DATA* RxData;
    EFI_MANAGED_NETWORK_TRANSMIT_DATA* TxData;
  };
};

struct EFI_MANAGED_NETWORK_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("7AB33A91-ACE5-4326-B572-E7EE33D39F16");
  static constexpr EFI_GUID kServiceBindingGuid = Guid("F36FF770-A7E1-42CF-9ED2-56F0F271F44C");
  using This = EFI_MANAGED_NETWORK_PROTOCOL*;

  EFI_STATUS(EFIAPI* GetModeData)(This, EFI_MANAGED_NETWORK_CONFIG_DATA*, EFI_SIMPLE_NETWORK_MODE*);
  EFI_STATUS(EFIAPI* Configure)(This, const EFI_MANAGED_NETWORK_CONFIG_DATA*);
  void* McastIpToMac;
  void* Groups;
  EFI_STATUS(EFIAPI* Transmit)(This, EFI_MANAGED_NETWORK_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Receive)(This, EFI_MANAGED_NETWORK_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Cancel)(This, EFI_MANAGED_NETWORK_COMPLETION_TOKEN*);
  EFI_STATUS(EFIAPI* Poll)(This);
};
static_assert(offsetof(EFI_MANAGED_NETWORK_PROTOCOL, Poll) == 56);

// `VelkPppoeData`: while it is valid, the platform's IP stack sends and receives through this PPPoE session.
struct PPPOE_SESSION_DATA {
  static constexpr EFI_GUID kGuid = Guid("A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4");

  BOOLEAN Valid;
  UINT8 ClientAddress[6];
  UINT8 ServerAddress[6];
  UINT16 EtherType;
  UINT8 VersionType;
  UINT8 Code;
  UINT16 SessionId;  // Alone in network order.
  UINT16 Protocol;
};
static_assert(offsetof(PPPOE_SESSION_DATA, EtherType) == 14 && sizeof(PPPOE_SESSION_DATA) == 22);
