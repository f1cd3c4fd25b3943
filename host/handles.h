#pragma once

#include <functional>
#include <list>
#include <vector>

#include "host/service.h"
#include "platform/uefi/services.h"

namespace host {

// The handle database and the configuration tables. It has no driver model: devices are there from the start.
class Handles : public Single<Handles> {
 public:
  explicit Handles(EFI_SYSTEM_TABLE& system);

  UINTN InstalledProtocols() const { return mInterfaces.size(); }
  // How often the GUID was installed, for however short a time.
  UINTN Announcements(const EFI_GUID& guid) const;

  Fault& Installs() { return mInstallFault; }

  // Stands in for the drivers that ConnectController would start.
  std::function<void(EFI_HANDLE controller)> OnConnect;

 private:
  struct Interface {
    EFI_HANDLE Handle;
    EFI_GUID Guid;
    void* Pointer;
    UINTN Serial;
  };
  struct Watch {
    EFI_GUID Guid;
    EFI_EVENT Event;
    UINTN LastSeen = 0;
  };

  EFI_STATUS Install(EFI_HANDLE*, const EFI_GUID*, EFI_INTERFACE_TYPE, void* interface);
  EFI_STATUS Reinstall(EFI_HANDLE, const EFI_GUID*, void* old, void* interface);
  EFI_STATUS Uninstall(EFI_HANDLE, const EFI_GUID*, void* interface);
  EFI_STATUS HandleProtocol(EFI_HANDLE, const EFI_GUID*, void** interface);
  EFI_STATUS OpenProtocol(EFI_HANDLE, const EFI_GUID*, void** interface, EFI_HANDLE, EFI_HANDLE, UINT32 attributes);
  EFI_STATUS CloseProtocol(EFI_HANDLE, const EFI_GUID*, EFI_HANDLE, EFI_HANDLE);
  EFI_STATUS OpenProtocolInformation(EFI_HANDLE, const EFI_GUID*, EFI_OPEN_PROTOCOL_INFORMATION_ENTRY**, UINTN* count);
  EFI_STATUS ProtocolsPerHandle(EFI_HANDLE, EFI_GUID*** protocols, UINTN* count);
  EFI_STATUS RegisterProtocolNotify(const EFI_GUID*, EFI_EVENT, void** registration);
  EFI_STATUS LocateHandle(EFI_LOCATE_SEARCH_TYPE, const EFI_GUID*, void* key, UINTN* size, EFI_HANDLE*);
  EFI_STATUS LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE, const EFI_GUID*, void* key, UINTN* count, EFI_HANDLE**);
  EFI_STATUS LocateProtocol(const EFI_GUID*, void* registration, void** interface);
  EFI_STATUS LocateDevicePath(const EFI_GUID*, const EFI_DEVICE_PATH_PROTOCOL** path, EFI_HANDLE* device);
  EFI_STATUS ConnectController(EFI_HANDLE, EFI_HANDLE*, const EFI_DEVICE_PATH_PROTOCOL*, BOOLEAN);
  EFI_STATUS DisconnectController(EFI_HANDLE, EFI_HANDLE, EFI_HANDLE);
  EFI_STATUS InstallConfigurationTable(const EFI_GUID*, void* table);

  bool Known(EFI_HANDLE handle) const;
  Interface* Find(EFI_HANDLE handle, const EFI_GUID& guid);
  Interface* NextArrival(void* registration);
  std::vector<EFI_HANDLE> Search(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key);
  void Arrived(Interface& interface);

  struct Opening {
    EFI_HANDLE Handle;
    EFI_GUID Guid;
    EFI_OPEN_PROTOCOL_INFORMATION_ENTRY Entry;
  };

  EFI_SYSTEM_TABLE& mSystem;
  std::list<Interface> mInterfaces;
  std::list<Watch> mWatches;
  std::vector<Opening> mOpenings;
  std::vector<EFI_GUID> mHistory;
  std::vector<EFI_CONFIGURATION_TABLE> mTables;
  UINTN mLastHandle = 0x1000;
  Fault mInstallFault;
};

}  // namespace host
