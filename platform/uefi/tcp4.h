#pragma once

#include "platform/uefi/network.h"

struct EFI_TCP4_ACCESS_POINT {
  BOOLEAN UseDefaultAddress;
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  UINT16 StationPort;
  EFI_IPv4_ADDRESS RemoteAddress;
  UINT16 RemotePort;
  BOOLEAN ActiveFlag;
};
static_assert(sizeof(EFI_TCP4_ACCESS_POINT) == 20);

// The times are in seconds.
struct EFI_TCP4_OPTION {
  UINT32 ReceiveBufferSize;
  UINT32 SendBufferSize;
  UINT32 MaxSynBackLog;
  UINT32 ConnectionTimeout;
  UINT32 DataRetries;
  UINT32 FinTimeout;
  UINT32 TimeWaitTimeout;
  UINT32 KeepAliveProbes;
  UINT32 KeepAliveTime;
  UINT32 KeepAliveInterval;
  BOOLEAN EnableNagle;
  BOOLEAN EnableTimeStamp;
  BOOLEAN EnableWindowScaling;
  BOOLEAN EnableSelectiveAck;
  BOOLEAN EnablePathMtuDiscovery;
};
static_assert(sizeof(EFI_TCP4_OPTION) == 48);

struct EFI_TCP4_CONFIG_DATA {
  UINT8 TypeOfService;
  UINT8 TimeToLive;
  EFI_TCP4_ACCESS_POINT AccessPoint;
  const EFI_TCP4_OPTION* ControlOption;
};
static_assert(offsetof(EFI_TCP4_CONFIG_DATA, ControlOption) == 24);

struct EFI_TCP4_TRANSMIT_DATA {
  BOOLEAN Push;
  BOOLEAN Urgent;
  UINT32 DataLength;
  UINT32 FragmentCount;
  EFI_NETWORK_FRAGMENT_DATA FragmentTable[1];
};
static_assert(offsetof(EFI_TCP4_TRANSMIT_DATA, FragmentTable) == 16);

// It and its buffer are the caller's; the driver shortens the lengths to what arrived.
struct EFI_TCP4_RECEIVE_DATA {
  BOOLEAN UrgentFlag;
  UINT32 DataLength;
  UINT32 FragmentCount;
  EFI_NETWORK_FRAGMENT_DATA FragmentTable[1];
};
static_assert(offsetof(EFI_TCP4_RECEIVE_DATA, FragmentTable) == 16);

struct EFI_TCP4_IO_TOKEN : EFI_NETWORK_COMPLETION_TOKEN {
  union {
    EFI_TCP4_RECEIVE_DATA* RxData;
    EFI_TCP4_TRANSMIT_DATA* TxData;
  };
};

struct EFI_TCP4_CLOSE_TOKEN : EFI_NETWORK_COMPLETION_TOKEN {
  BOOLEAN AbortOnClose;
};

struct EFI_TCP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("65530BC7-A359-410F-B010-5AADC7EC2B62");
  static constexpr EFI_GUID kServiceBindingGuid = Guid("00720665-67EB-4A99-BAF7-D3C33A1C7CC9");
  using This = EFI_TCP4_PROTOCOL*;
  using Address = const EFI_IPv4_ADDRESS*;

  void* GetModeData;
  // Without data, it aborts the connection and every token.
  EFI_STATUS(EFIAPI* Configure)(This, const EFI_TCP4_CONFIG_DATA*);
  EFI_STATUS(EFIAPI* Routes)(This, BOOLEAN remove, Address subnet, Address mask, Address gateway);
  EFI_STATUS(EFIAPI* Connect)(This, EFI_NETWORK_COMPLETION_TOKEN*);
  void* Accept;
  EFI_STATUS(EFIAPI* Transmit)(This, EFI_TCP4_IO_TOKEN*);
  EFI_STATUS(EFIAPI* Receive)(This, EFI_TCP4_IO_TOKEN*);
  EFI_STATUS(EFIAPI* Close)(This, EFI_TCP4_CLOSE_TOKEN*);
  void* Cancel;
  EFI_STATUS(EFIAPI* Poll)(This);
};
static_assert(offsetof(EFI_TCP4_PROTOCOL, Poll) == 72);
