#pragma once

#include "base/byte_writer.h"
#include "base/device_path.h"

// The contents of a Boot#### or Driver#### variable.
inline std::vector<UINT8> LoadOption(std::u16string_view description, const DevicePath& path, UINT32 attributes,
                                     Bytes optionalData) {
  ByteWriter option;
  option.LittleEndian32(attributes).LittleEndian16(path.View().size()).WideText(description);
  return option.Append(path.View()).Append(optionalData).Take();
}

// The short form of the first partition on the disk with this MBR signature.
inline DevicePath Partition(UINT32 signature) {
  const HARDDRIVE_NODE_DATA partition{.PartitionNumber = 1, .Signature = {signature}, .SignatureType = 1};
  return DevicePath().Append({MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, BytesOf(partition)});
}

// The short form of the GPT partition with this GUID.
inline DevicePath Partition(const EFI_GUID& partition) {
  const HARDDRIVE_NODE_DATA node{
      .PartitionNumber = 1, .Signature = partition, .MbrType = 2, .SignatureType = HARDDRIVE_NODE_DATA::kGuidSignature};
  return DevicePath().Append({MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP, BytesOf(node)});
}
