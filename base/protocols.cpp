#include "base/protocols.h"

namespace {

PoolArray<EFI_HANDLE> Search(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid) {
  UINTN count = 0;
  EFI_HANDLE* handles = nullptr;
  if (EFI_ERROR(gBootServices->LocateHandleBuffer(type, guid, nullptr, &count, &handles))) return {};
  return {handles, count};
}

}  // namespace

PoolArray<EFI_HANDLE> LocateHandles(const EFI_GUID& guid) { return Search(ByProtocol, &guid); }

PoolArray<EFI_HANDLE> LocateAllHandles() { return Search(AllHandles, nullptr); }

PoolArray<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> ProtocolUsers(EFI_HANDLE handle, const EFI_GUID& guid) {
  EFI_OPEN_PROTOCOL_INFORMATION_ENTRY* users = nullptr;
  UINTN count = 0;
  if (EFI_ERROR(gBootServices->OpenProtocolInformation(handle, &guid, &users, &count))) return {};
  return {users, count};
}

std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> HandleUsers(EFI_HANDLE handle, UINT32 attributes) {
  EFI_GUID** guids = nullptr;
  UINTN count = 0;
  if (EFI_ERROR(gBootServices->ProtocolsPerHandle(handle, &guids, &count))) return {};
  std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> users;
  for (const EFI_GUID* protocol : PoolArray<EFI_GUID*>(guids, count)) {
    for (const auto& user : ProtocolUsers(handle, *protocol)) {
      if (user.Attributes & attributes) users.push_back(user);
    }
  }
  return users;
}

EFI_STATUS InstallProtocol(EFI_HANDLE& handle, const EFI_GUID& guid, const void* interface) {
  return gBootServices->InstallProtocolInterface(&handle, &guid, EFI_NATIVE_INTERFACE, const_cast<void*>(interface));
}

EFI_STATUS UninstallProtocol(EFI_HANDLE handle, const EFI_GUID& guid, const void* interface) {
  return gBootServices->UninstallProtocolInterface(handle, &guid, const_cast<void*>(interface));
}

void AnnounceProtocolGuid(const EFI_GUID& guid) {
  EFI_HANDLE handle = nullptr;
  if (!EFI_ERROR(InstallProtocol(handle, guid, nullptr))) Ignore(UninstallProtocol(handle, guid, nullptr));
}

void* FindConfigurationTable(const EFI_GUID& guid) {
  for (const auto& entry : std::span(gSystemTable->ConfigurationTable, gSystemTable->NumberOfTableEntries)) {
    if (entry.VendorGuid == guid) return entry.VendorTable;
  }
  return nullptr;
}
