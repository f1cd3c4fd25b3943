#include "gui/toolkit/files/port_file.h"

#include <algorithm>

#include "base/protocols.h"
#include "engine/boot/engine.h"
#include "gui/toolkit/files/port_sources.h"
#include "gui/toolkit/files/volume_path.h"
#include "platform/uefi/files.h"

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr UINT8 kDefaultSectionType = 3;
// The search changes one digit of the path, so it reaches the first ten volumes.
constexpr size_t kVolumeDigit = 2;
constexpr UINTN kSearchedVolumes = 10;

// "fs", a number, ":\" and a path.
bool NamesItsVolume(std::string_view path) {
  const size_t colon = path.find_first_not_of("0123456789", kVolumeDigit);
  return StartsWithLetters(path, "fs") && colon != path.npos && colon > kVolumeDigit &&
         path.substr(colon).starts_with(":\\") && path.size() > colon + 2;
}

// The number of volumes when the driver was not loaded from one of them.
UINTN OwnVolumeNumber(const PoolArray<EFI_HANDLE>& volumes) {
  const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gDriverImageHandle);
  return image ? std::ranges::find(volumes, image->DeviceHandle) - volumes.begin() : volumes.size();
}

std::unique_ptr<PortFile> SearchVolumes(std::string_view name, UINT64 openMode) {
  const auto volumes = LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
  const UINTN count = std::min(volumes.size(), kSearchedVolumes);
  const UINTN own = OwnVolumeNumber(volumes);
  std::string path = "fs0:\\" + std::string(name);
  const auto openOn = [&](UINTN volume) {
    path[kVolumeDigit] = static_cast<char>('0' + volume);
    return PortOpenVolumePath(path, openMode, kDefaultSectionType);
  };

  std::unique_ptr<PortFile> file = own < count ? openOn(own) : nullptr;
  if (!file && NamesItsVolume(name)) {
    path = name;
    file = PortOpenVolumePath(path, openMode, kDefaultSectionType);
  }
  for (UINTN volume = 0; !file && volume < count; ++volume) {
    if (volume != own) file = openOn(volume);
  }
  return file;
}

}  // namespace

size_t PortFile::Read(std::span<UINT8> buffer) {
  if (buffer.empty() || buffer.size() > mSize - mPosition || EFI_ERROR(Fetch(mPosition, buffer))) return 0;
  mPosition += buffer.size();
  return buffer.size();
}

EFI_STATUS PortFile::Seek(UINT64 offset, PORT_SEEK_ORIGIN origin) {
  if (origin > PORT_SEEK_END) return EFI_INVALID_PARAMETER;
  if (origin == PORT_SEEK_END && offset != 0) return EFI_UNSUPPORTED;
  const UINT64 bases[] = {0, mPosition, mSize};
  if (offset > mSize - bases[origin]) return EFI_NOT_FOUND;
  RETURN_IF_ERROR(MoveTo(bases[origin] + offset));
  mPosition = bases[origin] + offset;
  return EFI_SUCCESS;
}

std::unique_ptr<PortFile> PortFileOpen(std::string_view path, UINT32 flags) {
  if (!StartsWithLetters(path, kFileScheme)) return PortOpenBuiltinFile(path);
  const UINT64 openMode =
      (flags & PORT_FILE_READ ? EFI_FILE_MODE_READ : 0) | (flags & PORT_FILE_WRITE ? EFI_FILE_MODE_WRITE : 0);
  return SearchVolumes(path.substr(kFileScheme.size()), openMode);
}

std::unique_ptr<PortFile> PortFileOpenOnOwnVolume(std::string_view path) {
  const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gDriverImageHandle);
  return image ? PortVolumeFileOpenFs(image->DeviceHandle, path, EFI_FILE_MODE_READ) : nullptr;
}
