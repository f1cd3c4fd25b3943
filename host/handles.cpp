#include "host/handles.h"

#include <algorithm>

#include "base/device_path.h"
#include "base/event.h"
#include "base/pool.h"
#include "host/events.h"

namespace host {

Handles::Handles(EFI_SYSTEM_TABLE& system) : mSystem(system) {
  EFI_BOOT_SERVICES& services = *system.BootServices;
  services.InstallProtocolInterface = Service<&Handles::Install>::Call;
  services.ReinstallProtocolInterface = Service<&Handles::Reinstall>::Call;
  services.UninstallProtocolInterface = Service<&Handles::Uninstall>::Call;
  services.HandleProtocol = Service<&Handles::HandleProtocol>::Call;
  services.OpenProtocol = Service<&Handles::OpenProtocol>::Call;
  services.CloseProtocol = Service<&Handles::CloseProtocol>::Call;
  services.OpenProtocolInformation = Service<&Handles::OpenProtocolInformation>::Call;
  services.ProtocolsPerHandle = Service<&Handles::ProtocolsPerHandle>::Call;
  services.RegisterProtocolNotify = Service<&Handles::RegisterProtocolNotify>::Call;
  services.LocateHandle = Service<&Handles::LocateHandle>::Call;
  services.LocateHandleBuffer = Service<&Handles::LocateHandleBuffer>::Call;
  services.LocateProtocol = Service<&Handles::LocateProtocol>::Call;
  services.LocateDevicePath = Service<&Handles::LocateDevicePath>::Call;
  services.ConnectController = Service<&Handles::ConnectController>::Call;
  services.DisconnectController = Service<&Handles::DisconnectController>::Call;
  services.InstallConfigurationTable = Service<&Handles::InstallConfigurationTable>::Call;
}

UINTN Handles::Announcements(const EFI_GUID& guid) const { return std::ranges::count(mHistory, guid); }

bool Handles::Known(EFI_HANDLE handle) const {
  return std::ranges::count(mInterfaces, handle, &Interface::Handle) != 0;
}

Handles::Interface* Handles::Find(EFI_HANDLE handle, const EFI_GUID& guid) {
  for (Interface& interface : mInterfaces) {
    if (interface.Handle == handle && interface.Guid == guid) return &interface;
  }
  return nullptr;
}

void Handles::Arrived(Interface& interface) {
  mHistory.push_back(interface.Guid);
  interface.Serial = mHistory.size();
  const RaisedTpl notificationsWait(TPL_HIGH_LEVEL);
  for (const Watch& watch : mWatches) {
    if (watch.Guid == interface.Guid) Ignore(gBootServices->SignalEvent(watch.Event));
  }
}

EFI_STATUS Handles::Install(EFI_HANDLE* handle, const EFI_GUID* guid, EFI_INTERFACE_TYPE, void* interface) {
  if (*handle != nullptr && (!Known(*handle) || Find(*handle, *guid) != nullptr)) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(mInstallFault.Next());
  if (*handle == nullptr) *handle = reinterpret_cast<EFI_HANDLE>(mLastHandle += 8);
  Arrived(mInterfaces.emplace_back(Interface{*handle, *guid, interface}));
  return EFI_SUCCESS;
}

EFI_STATUS Handles::Reinstall(EFI_HANDLE handle, const EFI_GUID* guid, void* old, void* interface) {
  Interface* installed = Find(handle, *guid);
  if (installed == nullptr || installed->Pointer != old) return EFI_NOT_FOUND;
  installed->Pointer = interface;
  Arrived(*installed);
  return EFI_SUCCESS;
}

EFI_STATUS Handles::Uninstall(EFI_HANDLE handle, const EFI_GUID* guid, void* interface) {
  if (!Known(handle)) return EFI_INVALID_PARAMETER;
  const Interface* installed = Find(handle, *guid);
  if (installed == nullptr || installed->Pointer != interface) return EFI_NOT_FOUND;
  mInterfaces.remove_if([installed](const Interface& candidate) { return &candidate == installed; });
  return EFI_SUCCESS;
}

EFI_STATUS Handles::HandleProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface) {
  return OpenProtocol(handle, guid, interface, nullptr, nullptr, EFI_OPEN_PROTOCOL_GET_PROTOCOL);
}

EFI_STATUS Handles::OpenProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface, EFI_HANDLE agent,
                                 EFI_HANDLE controller, UINT32 attributes) {
  const Interface* installed = Find(handle, *guid);
  if (installed == nullptr) return Known(handle) ? EFI_UNSUPPORTED : EFI_INVALID_PARAMETER;
  if (attributes != EFI_OPEN_PROTOCOL_TEST_PROTOCOL) *interface = installed->Pointer;
  if (attributes >= EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER)
    mOpenings.push_back({handle, *guid, {agent, controller, attributes, 1}});
  return EFI_SUCCESS;
}

EFI_STATUS Handles::CloseProtocol(EFI_HANDLE handle, const EFI_GUID* guid, EFI_HANDLE agent, EFI_HANDLE) {
  std::erase_if(mOpenings, [&](const Opening& opening) {
    return opening.Handle == handle && opening.Guid == *guid && opening.Entry.AgentHandle == agent;
  });
  return Find(handle, *guid) != nullptr ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS Handles::OpenProtocolInformation(EFI_HANDLE handle, const EFI_GUID* guid,
                                            EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, UINTN* count) {
  if (Find(handle, *guid) == nullptr) return EFI_NOT_FOUND;
  std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> found;
  for (const Opening& opening : mOpenings) {
    if (opening.Handle == handle && opening.Guid == *guid) found.push_back(opening.Entry);
  }
  *count = found.size();
  *entries = PoolArray<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY>::CopyOf(found).Release();
  return *entries != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS Handles::ProtocolsPerHandle(EFI_HANDLE handle, EFI_GUID*** protocols, UINTN* count) {
  std::vector<EFI_GUID*> guids;
  for (Interface& interface : mInterfaces) {
    if (interface.Handle == handle) guids.push_back(&interface.Guid);
  }
  if (guids.empty()) return EFI_INVALID_PARAMETER;
  *count = guids.size();
  *protocols = PoolArray<EFI_GUID*>::CopyOf(guids).Release();
  return *protocols != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS Handles::RegisterProtocolNotify(const EFI_GUID* guid, EFI_EVENT event, void** registration) {
  *registration = &mWatches.emplace_back(Watch{*guid, event});
  Events::Get().OnClose(event, [this, watch = std::prev(mWatches.end())] { mWatches.erase(watch); });
  return EFI_SUCCESS;
}

Handles::Interface* Handles::NextArrival(void* registration) {
  Watch& watch = *static_cast<Watch*>(registration);
  Interface* next = nullptr;
  for (Interface& interface : mInterfaces) {
    const bool isNew = interface.Guid == watch.Guid && interface.Serial > watch.LastSeen;
    if (isNew && (next == nullptr || interface.Serial < next->Serial)) next = &interface;
  }
  if (next != nullptr) watch.LastSeen = next->Serial;
  return next;
}

std::vector<EFI_HANDLE> Handles::Search(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key) {
  std::vector<EFI_HANDLE> handles;
  if (type == ByRegisterNotify) {
    if (const Interface* next = NextArrival(key)) handles.push_back(next->Handle);
    return handles;
  }
  for (const Interface& interface : mInterfaces) {
    const bool wanted =
        type == AllHandles ? std::ranges::count(handles, interface.Handle) == 0 : interface.Guid == *guid;
    if (wanted) handles.push_back(interface.Handle);
  }
  return handles;
}

EFI_STATUS Handles::LocateHandle(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key, UINTN* size,
                                 EFI_HANDLE* handles) {
  const auto found = Search(type, guid, key);
  if (found.empty()) return EFI_NOT_FOUND;
  if (std::exchange(*size, ElementBytes(found).size()) < ElementBytes(found).size()) return EFI_BUFFER_TOO_SMALL;
  std::ranges::copy(found, handles);
  return EFI_SUCCESS;
}

EFI_STATUS Handles::LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key, UINTN* count,
                                       EFI_HANDLE** handles) {
  const auto found = Search(type, guid, key);
  *count = found.size();
  if (found.empty()) return EFI_NOT_FOUND;
  *handles = PoolArray<EFI_HANDLE>::CopyOf(found).Release();
  return *handles != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS Handles::LocateProtocol(const EFI_GUID* guid, void* registration, void** interface) {
  const auto found = Search(registration != nullptr ? ByRegisterNotify : ByProtocol, guid, registration);
  *interface = found.empty() ? nullptr : Find(found.front(), *guid)->Pointer;
  return found.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
}

EFI_STATUS Handles::LocateDevicePath(const EFI_GUID* guid, const EFI_DEVICE_PATH_PROTOCOL** path, EFI_HANDLE* device) {
  const DevicePath wanted(*path);
  UINTN longest = 0;
  for (EFI_HANDLE handle : Search(ByProtocol, guid, nullptr)) {
    const DevicePath candidate = DevicePath::OfHandle(handle);
    const UINTN length = candidate.View().size() - sizeof(EFI_DEVICE_PATH_PROTOCOL);
    if (length <= longest || !wanted.StartsWith(candidate)) continue;
    longest = length;
    *device = handle;
  }
  *path = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(reinterpret_cast<const UINT8*>(*path) + longest);
  return longest != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS Handles::ConnectController(EFI_HANDLE controller, EFI_HANDLE*, const EFI_DEVICE_PATH_PROTOCOL*, BOOLEAN) {
  if (!Known(controller)) return EFI_INVALID_PARAMETER;
  if (!OnConnect) return EFI_NOT_FOUND;
  OnConnect(controller);
  return EFI_SUCCESS;
}

EFI_STATUS Handles::DisconnectController(EFI_HANDLE controller, EFI_HANDLE, EFI_HANDLE) {
  return Known(controller) ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

EFI_STATUS Handles::InstallConfigurationTable(const EFI_GUID* guid, void* table) {
  std::erase_if(mTables, [guid](const EFI_CONFIGURATION_TABLE& entry) { return entry.VendorGuid == *guid; });
  if (table != nullptr) mTables.push_back({*guid, table});
  mSystem.ConfigurationTable = mTables.data();
  mSystem.NumberOfTableEntries = mTables.size();
  return EFI_SUCCESS;
}

}  // namespace host
