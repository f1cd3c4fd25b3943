// The kinds of place that a PortFile reads from. Each opener gives null when it cannot open.
#pragma once

#include <optional>
#include <string>

#include "gui/toolkit/files/port_file.h"

// Reads memory that outlives it.
class PortMemoryFile : public PortFile {
 public:
  PortMemoryFile(EFI_PHYSICAL_ADDRESS address, UINT64 size) : PortFile(size), mAddress(address) {}

 private:
  EFI_STATUS Fetch(UINT64 position, std::span<UINT8>& buffer) final;

  EFI_PHYSICAL_ADDRESS mAddress;
};

std::unique_ptr<PortFile> PortOpenBuiltinFile(std::string_view name);

// Nothing when the volume does not tell.
std::optional<std::u16string> PortVolumeLabel(EFI_HANDLE volume);
std::unique_ptr<PortFile> PortVolumeFileOpenFs(EFI_HANDLE volume, std::string_view path, UINT64 openMode);

// The name is the start of a file's GUID, or its user-interface name; an empty one opens the whole volume. Section type
// 0 reads the whole file.
std::unique_ptr<PortFile> PortVolumeFileOpenFv(EFI_HANDLE volume, std::string_view name, UINT8 sectionType);

// It can only be read whole.
std::unique_ptr<PortFile> PortOpenLoadFile(EFI_HANDLE device);

// A length of 0 means the rest of the medium.
std::unique_ptr<PortFile> PortOpenDiskRange(EFI_HANDLE disk, UINT64 start, UINT64 length);
