// The network client's five private protocols. A connection is made by driving them in order: a link (wired or PPPoE),
// then DNS, then HTTP. Every call blocks for a bounded time, and needs application priority.
//
// There is one DNS context, one HTTP context and one PPPoE service at a time. The client owns them; each Init ends the
// one before, so the pointer it gives is good until the next. The buffer of a DeviceHandle call is the caller's.
#pragma once

#include <string>

#include "update/net/addresses.h"
#include "update/net/index_file.h"

struct DNS_CONTEXT;
struct HTTP_CONTEXT;
class PPPOE_SERVICE;

// What DNSInit reads.
extern EFI_IPv4_ADDRESS gDnsStationIp;
extern EFI_IPv4_ADDRESS gDnsServerIp;
// The address that the last good answer gave, and that HTTPConnect connects to.
extern EFI_IPv4_ADDRESS gRemoteIp;

// When set, it runs again and again, at the caller's priority, while a response is being received.
extern void (*gWhileReceiving)();

struct NetCableProtocol {
  static constexpr EFI_GUID kGuid = Guid("AD5308BB-8507-4A42-A917-45370EDBCFFB");
  using This = NetCableProtocol*;

  EFI_HANDLE ImageHandle;
  EFI_STATUS(EFIAPI* DeviceHandle)(This, UINTN* count, EFI_HANDLE** handles);
  // Obtains a DHCP lease, or finds the controller's. Only success fills the table.
  EFI_STATUS(EFIAPI* Start)(This, EFI_HANDLE controller, NET_ROUTE_TABLE*);
  EFI_STATUS(EFIAPI* Stop)(This);
};

struct PPPOE_CONFIG {
  // Longer ones, PPPOEInit refuses.
  static constexpr UINTN kLongestLogin = 32;

  std::string_view Login_Name;
  std::string_view Login_Password;
};

struct NetPppoeProtocol {
  static constexpr EFI_GUID kGuid = Guid("22F737C9-F55B-4DAF-AC4E-D75EB60FE65A");
  using This = NetPppoeProtocol*;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE ControllerHandle;
  EFI_STATUS(EFIAPI* DeviceHandle)(This, UINTN* count, EFI_HANDLE** handles);
  // Stops the earlier service, and copies the login. A failure leaves the service null.
  EFI_STATUS(EFIAPI* PPPOEInit)(This, EFI_HANDLE controller, PPPOE_SERVICE**, const PPPOE_CONFIG*);
  EFI_STATUS(EFIAPI* Discovery)(This, PPPOE_SERVICE*);
  // A refused login is EFI_INVALID_PARAMETER.
  EFI_STATUS(EFIAPI* Session)(This, PPPOE_SERVICE*, EFI_IPv4_ADDRESS* station, EFI_IPv4_ADDRESS* dnsServer);
  // Also resets and gives back the managed-network instance. A null or stopped service is allowed.
  EFI_STATUS(EFIAPI* PPPOE_Stop)(This, PPPOE_SERVICE*);
};

struct NetDnsProtocol {
  static constexpr EFI_GUID kGuid = Guid("523E5D4F-0EEA-44E3-9513-D15B92D20F96");
  using This = NetDnsProtocol*;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE ControllerHandle;
  EFI_STATUS(EFIAPI* DNSDeviceHandle)(This, UINTN* count, EFI_HANDLE** handles);
  EFI_STATUS(EFIAPI* DNSInit)(This, DNS_CONTEXT**, const EFI_IPv4_ADDRESS* subnetMask);
  // A PPPoE link has no route table.
  EFI_STATUS(EFIAPI* DNSConnect)(This, EFI_HANDLE controller, const NET_ROUTE_TABLE*, DNS_CONTEXT*);
  // Sets gRemoteIp. Ten seconds of silence are EFI_TIMEOUT, an unusable answer is EFI_PROTOCOL_ERROR.
  EFI_STATUS(EFIAPI* GetIPbyName)(This, DNS_CONTEXT*, const CHAR8* hostName);
  // The same for the update server.
  EFI_STATUS(EFIAPI* DNS_GetIdxIPbyName)(This, DNS_CONTEXT*);
};

struct NetHttpProtocol {
  static constexpr EFI_GUID kGuid = Guid("91B026B9-6411-4E82-8426-3AB17C27FC56");
  using This = NetHttpProtocol*;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE ControllerHandle;
  HTTP_CONTEXT* Context;
  EFI_STATUS(EFIAPI* DeviceHandle)(This, UINTN* count, EFI_HANDLE** handles);
  // Always succeeds; a text that is no address leaves the result as it was.
  EFI_STATUS(EFIAPI* StrToIPv4)(const CHAR16* text, EFI_IPv4_ADDRESS*);
  EFI_STATUS(EFIAPI* HTTPInit)(This, HTTP_CONTEXT**, const EFI_IPv4_ADDRESS* station, const EFI_IPv4_ADDRESS* mask);
  EFI_STATUS(EFIAPI* HTTPConnect)(This, EFI_HANDLE controller, const NET_ROUTE_TABLE*, HTTP_CONTEXT*);
  // Fetches the index for IndexOf; a body without an entry is EFI_NOT_FOUND. Like a download, it connects again if the
  // server has closed the connection.
  EFI_STATUS(EFIAPI* GET_Idx)(This, HTTP_CONTEXT*, const CHAR8* host, const CHAR8* path);
  void* Reserved;
  EFI_STATUS(EFIAPI* HTTPDisconnect)(This, HTTP_CONTEXT*);
};

const FirmwareIndex& IndexOf(const HTTP_CONTEXT& context);

struct NetDownloadProtocol {
  static constexpr EFI_GUID kGuid = Guid("F43B7AC1-F230-4037-B208-095D64858CB6");
  using This = NetDownloadProtocol*;

  HTTP_CONTEXT* Context;
  // With `unzip` it gives the archive's first member, which the context keeps until the next download.
  EFI_STATUS(EFIAPI* Download_File)
  (This, const CHAR8* host, const CHAR8* path, BOOLEAN unzip, BOOLEAN copyToUsb, void** rom, UINTN* romSize);
  // Both are 0 unless a body is being received.
  EFI_STATUS(EFIAPI* GetDownloadProgress)(This, UINT64* contentLength, UINT64* received);
};

// The records, with their handles and contexts still to be filled in by whoever installs them.
extern NetCableProtocol gNetCableProtocol;
extern NetPppoeProtocol gNetPppoeProtocol;
extern NetDnsProtocol gNetDnsProtocol;
extern NetHttpProtocol gNetHttpProtocol;
extern NetDownloadProtocol gNetDownloadProtocol;
