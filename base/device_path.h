#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "platform/uefi/device_path.h"

struct DevicePathNode {
  bool Is(UINT8 type, UINT8 subType) const { return Type == type && SubType == subType; }
  friend bool operator==(const DevicePathNode& a, const DevicePathNode& b) {
    return a.Is(b.Type, b.SubType) && SameBytes(a.Data, b.Data);
  }

  UINT8 Type;
  UINT8 SubType;
  Bytes Data;  // What follows the node's header.
};

// An owned device path that is always well formed and closed by an end node.
class DevicePath {
 public:
  DevicePath();
  // A path that the firmware handed out. Null gives the empty path.
  explicit DevicePath(const EFI_DEVICE_PATH_PROTOCOL* path);

  // The first path in stored bytes; nothing when a node is damaged or the end node is missing.
  static std::optional<DevicePath> Parse(Bytes bytes);
  // Empty for a handle without a path.
  static DevicePath OfHandle(EFI_HANDLE handle);

  DevicePath& Append(const DevicePathNode& node);
  DevicePath& Append(const DevicePath& tail);
  DevicePath& AppendFile(std::u16string_view name);
  DevicePath& AppendFirmwareFile(const EFI_GUID& name);

  // Without the end node. The nodes point into this path, which must outlive them.
  std::vector<DevicePathNode> Nodes() const;
  std::optional<DevicePathNode> Find(UINT8 type, UINT8 subType) const;
  bool StartsWith(const DevicePath& head) const;
  // Whether the first node is of this kind. The type's top bit, an old flag, does not count.
  bool BeginsWith(UINT8 type, UINT8 subType) const { return (Get()->Type & 0x7F) == type && Get()->SubType == subType; }
  bool Empty() const { return mBytes.size() == sizeof(EFI_DEVICE_PATH_PROTOCOL); }

  const EFI_DEVICE_PATH_PROTOCOL* Get() const {
    return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(mBytes.data());
  }
  // With the end node.
  Bytes View() const { return mBytes; }

  friend bool operator==(const DevicePath&, const DevicePath&) = default;

 private:
  std::vector<UINT8> mBytes;
};
