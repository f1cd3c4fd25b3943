#include <algorithm>

#include "base/firmware_files.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/text.h"
#include "gui/toolkit/files/port_sources.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/firmware_volume_block.h"

namespace {

class PoolFile final : public PortMemoryFile {
 public:
  explicit PoolFile(PoolBuffer data)
      : PortMemoryFile(reinterpret_cast<UINTN>(data.data()), data.size()), mData(std::move(data)) {}

 private:
  PoolBuffer mData;
};

// Empty for a volume that does not tell where it is mapped.
std::unique_ptr<PortFile> OpenWholeVolume(EFI_HANDLE volume) {
  auto* blocks = HandleProtocol<EFI_FIRMWARE_VOLUME_BLOCK_PROTOCOL>(volume);
  EFI_PHYSICAL_ADDRESS base = 0;
  UINT64 size = 0;
  if (blocks && !EFI_ERROR(blocks->GetPhysicalAddress(blocks, &base))) {
    UINTN blockSize = 0;
    UINTN count = 0;
    for (UINT64 block = 0; !EFI_ERROR(blocks->GetBlockSize(blocks, block, &blockSize, &count)) && count != 0;
         block += count) {
      size += blockSize * count;
    }
  }
  return std::make_unique<PortMemoryFile>(base, size);
}

bool BeginsLike(const EFI_GUID& file, std::u16string name) {
  std::u16string digits = FormatWideString(u"%g", file);
  std::erase(digits, u'-');
  std::erase(name, u'-');
  return EqualIgnoringCase(digits.substr(0, name.size()), name.substr(0, digits.size()));
}

bool IsNamed(EFI_HANDLE volume, const EFI_GUID& file, std::u16string_view name) {
  PoolBuffer section;
  return !EFI_ERROR(ReadFirmwareSection(volume, file, EFI_SECTION_USER_INTERFACE, 0, section)) &&
         EqualIgnoringCase(WideTextIn(section), name);
}

std::optional<EFI_GUID> FindFile(EFI_HANDLE volume, EFI_FIRMWARE_VOLUME2_PROTOCOL& files, const std::u16string& name) {
  const PoolBuffer key = PoolBuffer::Allocate(files.KeySize);
  while (key) {
    UINT8 type = EFI_FV_FILETYPE_ALL;
    EFI_GUID file{};
    UINT32 attributes = 0;
    UINTN size = 0;
    if (EFI_ERROR(files.GetNextFile(&files, key.data(), &type, &file, &attributes, &size))) break;
    if (BeginsLike(file, name) || IsNamed(volume, file, name)) return file;
  }
  return std::nullopt;
}

EFI_STATUS ReadWholeFile(EFI_FIRMWARE_VOLUME2_PROTOCOL& files, const EFI_GUID& file, PoolBuffer& data) {
  void* buffer = nullptr;
  UINTN size = 0;
  UINT8 type = 0;
  UINT32 attributes = 0;
  UINT32 authentication = 0;
  RETURN_IF_ERROR(files.ReadFile(&files, &file, &buffer, &size, &type, &attributes, &authentication));
  data = PoolBuffer(static_cast<UINT8*>(buffer), size);
  return EFI_SUCCESS;
}

}  // namespace

std::unique_ptr<PortFile> PortVolumeFileOpenFv(EFI_HANDLE volume, std::string_view name, UINT8 sectionType) {
  auto* files = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(volume);
  if (!files) return nullptr;
  if (name.empty()) return OpenWholeVolume(volume);
  const auto file = FindFile(volume, *files, Widen(name));
  if (!file) return nullptr;
  PoolBuffer data;
  const EFI_STATUS status =
      sectionType == 0 ? ReadWholeFile(*files, *file, data) : ReadFirmwareSection(volume, *file, sectionType, 0, data);
  return EFI_ERROR(status) ? nullptr : std::make_unique<PoolFile>(std::move(data));
}
