#include "update/capsule.h"

#include "base/byte_reader.h"
#include "base/hob_list.h"
#include "base/variables.h"
#include "platform/uefi/capsule.h"
#include "update/volume_walker.h"

namespace {

constexpr CHAR16 kDeliveryGuidName[] = u"FwUpdCapGuid";
constexpr EFI_GUID kDeliveryGuidVendor = Guid("8E99C26B-2C18-44CE-9F89-1D934857CEA2");
constexpr EFI_GUID kDefaultDeliveryGuid = Guid("BCC25DD6-AFA3-5269-98CC-4F5A48152086");

bool StartsWithGuid(Bytes bytes, const EFI_GUID& guid) { return ReadAt<EFI_GUID>(bytes, 0) == guid; }

// Without what follows the capsule, which no check covers.
Bytes WholeCapsule(Bytes file) { return ByteReader(file).Bytes(ReadAt<EFI_CAPSULE_HEADER>(file, 0).CapsuleImageSize); }

Bytes Unwrap(Bytes capsule) {
  const auto header = ReadAt<FIRMWARE_CAPSULE_HEADER>(capsule, 0);
  const UINTN offset = header.ImageOffset;
  const bool sound =
      offset >= sizeof(header) && offset <= capsule.size() && header.Capsule.HeaderSize <= capsule.size();
  return sound ? capsule.subspan(offset) : Bytes{};
}

const EFI_HOB_GENERIC_HEADER* NextHob(const EFI_HOB_GENERIC_HEADER& hob) {
  if (hob.HobType == EFI_HOB_TYPE_END_OF_HOB_LIST || hob.HobLength < sizeof(hob)) return nullptr;
  return reinterpret_cast<const EFI_HOB_GENERIC_HEADER*>(BytesOf(hob).data() + hob.HobLength);
}

}  // namespace

Bytes FirmwareImageOf(Bytes file) {
  const Bytes image = StartsWithGuid(file, FIRMWARE_CAPSULE_HEADER::kGuid) ? Unwrap(WholeCapsule(file)) : file;
  return VolumesFitImage(image) ? image : Bytes{};
}

Bytes CapsuleFileOf(Bytes delivered, const EFI_GUID& deliveryGuid) {
  ByteReader reader(delivered);
  if (StartsWithGuid(delivered, deliveryGuid)) reader.Skip(ReadAt<EFI_CAPSULE_HEADER>(delivered, 0).HeaderSize);
  const Bytes file = reader.Rest();
  return StartsWithGuid(file, FIRMWARE_CAPSULE_HEADER::kGuid) ? WholeCapsule(file) : Bytes{};
}

Bytes FindCapsuleFirmwareImage() {
  const EFI_GUID guid = ReadVariableAs<EFI_GUID>(kDeliveryGuidName, kDeliveryGuidVendor).value_or(kDefaultDeliveryGuid);
  const EFI_HOB_HANDOFF_INFO_TABLE* list = LocateHobList();
  for (const auto* hob = list ? &list->Header : nullptr; hob; hob = NextHob(*hob)) {
    if (hob->HobType != EFI_HOB_TYPE_UEFI_CAPSULE || hob->HobLength < sizeof(EFI_HOB_UEFI_CAPSULE)) continue;
    const auto& capsule = *reinterpret_cast<const EFI_HOB_UEFI_CAPSULE*>(hob);
    const Bytes file = CapsuleFileOf({reinterpret_cast<const UINT8*>(capsule.BaseAddress), capsule.Length}, guid);
    if (!file.empty()) return file;
  }
  return {};
}
