#include "base/device_path.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/protocols.h"

namespace {

constexpr UINT16 kHeaderSize = sizeof(EFI_DEVICE_PATH_PROTOCOL);
constexpr EFI_DEVICE_PATH_PROTOCOL kEndNode{END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE, kHeaderSize};

std::optional<DevicePathNode> NextNode(ByteReader& reader) {
  const auto header = reader.Read<EFI_DEVICE_PATH_PROTOCOL>();
  if (header.Length < kHeaderSize) return std::nullopt;
  const Bytes data = reader.Bytes(header.Length - kHeaderSize);
  if (reader.Overran()) return std::nullopt;
  return DevicePathNode{header.Type, header.SubType, data};
}

}  // namespace

DevicePath::DevicePath() : mBytes(ByteWriter().Write(kEndNode).Take()) {}

DevicePath::DevicePath(const EFI_DEVICE_PATH_PROTOCOL* path) : DevicePath() {
  while (path != nullptr && path->Type != END_DEVICE_PATH_TYPE && path->Length >= kHeaderSize) {
    const Bytes data(reinterpret_cast<const UINT8*>(path + 1), path->Length - kHeaderSize);
    Append({path->Type, path->SubType, data});
    path = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(data.data() + data.size());
  }
}

std::optional<DevicePath> DevicePath::Parse(Bytes bytes) {
  ByteReader reader(bytes);
  while (const auto node = NextNode(reader)) {
    if (node->Type != END_DEVICE_PATH_TYPE) continue;
    DevicePath path;
    path.mBytes =
        ByteWriter().Append(bytes.first(node->Data.data() - bytes.data() - kHeaderSize)).Write(kEndNode).Take();
    return path;
  }
  return std::nullopt;
}

DevicePath DevicePath::OfHandle(EFI_HANDLE handle) {
  return DevicePath(HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle));
}

DevicePath& DevicePath::Append(const DevicePathNode& node) {
  const EFI_DEVICE_PATH_PROTOCOL header{node.Type, node.SubType, static_cast<UINT16>(kHeaderSize + node.Data.size())};
  ByteWriter writer;
  writer.Append(View().first(mBytes.size() - kHeaderSize)).Write(header).Append(node.Data).Write(kEndNode);
  mBytes = writer.Take();
  return *this;
}

DevicePath& DevicePath::Append(const DevicePath& tail) {
  mBytes = ByteWriter().Append(View().first(mBytes.size() - kHeaderSize)).Append(tail.View()).Take();
  return *this;
}

DevicePath& DevicePath::AppendFile(std::u16string_view name) {
  return Append({MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP, ByteWriter().WideText(name).View()});
}

DevicePath& DevicePath::AppendFirmwareFile(const EFI_GUID& name) {
  return Append({MEDIA_DEVICE_PATH, MEDIA_FW_FILE_DP, BytesOf(name)});
}

std::vector<DevicePathNode> DevicePath::Nodes() const {
  std::vector<DevicePathNode> nodes;
  ByteReader reader(View().first(mBytes.size() - kHeaderSize));
  while (const auto node = NextNode(reader)) nodes.push_back(*node);
  return nodes;
}

std::optional<DevicePathNode> DevicePath::Find(UINT8 type, UINT8 subType) const {
  for (const DevicePathNode& node : Nodes()) {
    if (node.Is(type, subType)) return node;
  }
  return std::nullopt;
}

bool DevicePath::StartsWith(const DevicePath& head) const {
  const UINTN length = head.mBytes.size() - kHeaderSize;
  return length < mBytes.size() && SameBytes(View().first(length), head.View().first(length));
}
