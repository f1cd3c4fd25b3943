#pragma once

#include <vector>

#include "base/pool.h"
#include "platform/uefi/services.h"

// Each look-up gives null, or no handles, when the protocol is absent.

template <typename Protocol>
Protocol* LocateProtocol(const EFI_GUID& guid = Protocol::kGuid) {
  void* interface = nullptr;
  const EFI_STATUS status = gBootServices->LocateProtocol(&guid, nullptr, &interface);
  return EFI_ERROR(status) ? nullptr : static_cast<Protocol*>(interface);
}

template <typename Protocol>
Protocol* HandleProtocol(EFI_HANDLE handle, const EFI_GUID& guid = Protocol::kGuid) {
  void* interface = nullptr;
  const EFI_STATUS status = gBootServices->HandleProtocol(handle, &guid, &interface);
  return EFI_ERROR(status) ? nullptr : static_cast<Protocol*>(interface);
}

PoolArray<EFI_HANDLE> LocateHandles(const EFI_GUID& guid);
PoolArray<EFI_HANDLE> LocateAllHandles();

template <typename Protocol>
PoolArray<EFI_HANDLE> LocateHandles() {
  return LocateHandles(Protocol::kGuid);
}

// Who has opened a protocol of the handle.
PoolArray<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> ProtocolUsers(EFI_HANDLE handle, const EFI_GUID& guid);
// Who has opened any protocol of the handle in one of the ways that `attributes` names, such as
// EFI_OPEN_PROTOCOL_BY_DRIVER.
std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> HandleUsers(EFI_HANDLE handle, UINT32 attributes);

// A null handle becomes a new one.
EFI_STATUS InstallProtocol(EFI_HANDLE& handle, const EFI_GUID& guid, const void* interface);
EFI_STATUS UninstallProtocol(EFI_HANDLE handle, const EFI_GUID& guid, const void* interface);

template <typename Protocol>
EFI_STATUS InstallProtocol(EFI_HANDLE& handle, Protocol& interface) {
  return InstallProtocol(handle, Protocol::kGuid, &interface);
}

// On a handle of its own.
template <typename Protocol>
EFI_STATUS InstallProtocol(Protocol& interface) {
  EFI_HANDLE handle = nullptr;
  return InstallProtocol(handle, interface);
}

template <typename Protocol>
EFI_STATUS UninstallProtocol(EFI_HANDLE handle, Protocol& interface) {
  return UninstallProtocol(handle, Protocol::kGuid, &interface);
}

// Installs the GUID and uninstalls it at once, so that every notification registered for it runs.
void AnnounceProtocolGuid(const EFI_GUID& guid);

void* FindConfigurationTable(const EFI_GUID& guid);

template <typename Table>
Table* FindConfigurationTable() {
  return static_cast<Table*>(FindConfigurationTable(Table::kGuid));
}
