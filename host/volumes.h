#pragma once

#include <list>
#include <vector>

#include "base/device_path.h"
#include "host/service.h"
#include "platform/uefi/firmware_volume.h"

namespace host {

// A firmware volume, which is trusted and holds no enclosing sections.
class Volume : public EFI_FIRMWARE_VOLUME2_PROTOCOL {
 public:
  struct Section {
    UINT8 Type;
    Bytes Contents;
  };
  struct File {
    EFI_GUID Name;
    UINT8 Type;
    std::vector<Section> Sections;
    bool Dispatched = false;
  };

  explicit Volume(Bytes image);

  std::vector<File> Files;
  DevicePath Path;
  EFI_HANDLE Handle = nullptr;

 private:
  EFI_STATUS Read(const EFI_GUID* name, UINT8 type, UINTN instance, void** buffer, UINTN* size, UINT32* authentication);
  EFI_STATUS Next(void* key, UINT8* type, EFI_GUID* name, UINT32* attributes, UINTN* size);
};

// The volumes, and the DXE services that add one and start its drivers.
class Volumes : public Single<Volumes> {
 public:
  Volumes();

  // The image must last until the power goes.
  Volume& Add(Bytes image) { return mVolumes.emplace_back(image); }
  Volume::File& FindFile(const EFI_GUID& name);
  // Keeps bytes for a section that a test puts in.
  Bytes Keep(Bytes bytes) { return mKept.emplace_back(bytes.begin(), bytes.end()); }

  // What the entry point of the driver that was dispatched last returned.
  EFI_STATUS DriverStatus() const { return mDriverStatus; }

 private:
  EFI_STATUS Process(const void* image, UINTN size, EFI_HANDLE* handle);
  EFI_STATUS Dispatch();

  EFI_DXE_SERVICES mServices;
  std::list<Volume> mVolumes;
  std::list<std::vector<UINT8>> mKept;
  EFI_STATUS mDriverStatus = EFI_NOT_STARTED;
};

}  // namespace host
