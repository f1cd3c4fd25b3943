#pragma once

#include <list>
#include <vector>

#include "base/device_path.h"
#include "host/service.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/firmware_volume_block.h"
#include "platform/uefi/services.h"

namespace host {

// A firmware volume, which is trusted and holds no enclosing sections. It tells where it is mapped, as one block.
class Volume : public EFI_FIRMWARE_VOLUME2_PROTOCOL, public EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL {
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

  Bytes Image;
  std::vector<File> Files;
  DevicePath Path;
  EFI_HANDLE Handle = nullptr;
  // What the memory map gives the image's memory to. Flash that is mapped into memory is EfiMemoryMappedIO.
  EFI_MEMORY_TYPE Memory = EfiBootServicesData;

 private:
  EFI_STATUS Read(const EFI_GUID* name, UINT8 type, UINTN instance, void** buffer, UINTN* size, UINT32* authentication);
  EFI_STATUS Next(void* key, UINT8* type, EFI_GUID* name, UINT32* attributes, UINTN* size);
  EFI_STATUS Attributes(UINT32* attributes);
  EFI_STATUS Address(EFI_PHYSICAL_ADDRESS* address);
  EFI_STATUS BlockSize(UINT64 block, UINTN* blockSize, UINTN* blockCount);
};

// The volumes, and the DXE services that add one and start its drivers. The memory map tells of the volumes' memory
// alone.
class Volumes : public Single<Volumes> {
 public:
  explicit Volumes(EFI_BOOT_SERVICES& services);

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
  EFI_STATUS GetMemoryMap(UINTN* size, void* map, UINTN* key, UINTN* recordSize, UINT32* version);

  EFI_DXE_SERVICES mServices;
  std::list<Volume> mVolumes;
  std::list<std::vector<UINT8>> mKept;
  EFI_STATUS mDriverStatus = EFI_NOT_STARTED;
};

}  // namespace host
