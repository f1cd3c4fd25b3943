#include "host/hii/config_routing.h"

#include <algorithm>
#include <optional>

#include "base/byte_reader.h"
#include "base/device_path.h"
#include "base/protocols.h"
#include "base/text.h"

namespace host {
namespace {

using Routing = EFI_HII_CONFIG_ROUTING_PROTOCOL;

// Reads "KEY=hex&KEY=hex..." from left to right.
class ConfigReader {
 public:
  explicit ConfigReader(const CHAR16* text) : mRest(text) {}

  const CHAR16* Position() const { return mRest.data(); }
  bool AtEnd() const { return mRest.empty(); }

  // The bytes in the order of their digits. After a mismatch the position stays.
  std::optional<std::vector<UINT8>> Field(std::u16string_view key) {
    if (!mRest.starts_with(key)) return std::nullopt;
    const size_t end = std::min(mRest.find(u'&', key.size()), mRest.size());
    const std::u16string_view digits = mRest.substr(key.size(), end - key.size());
    std::vector<UINT8> bytes((digits.size() + 1) / 2);
    size_t nibble = digits.size() % 2;
    for (const CHAR16 digit : digits) {
      if (HexDigitValue(digit) < 0) return std::nullopt;
      UINT8& byte = bytes[nibble++ / 2];
      byte = static_cast<UINT8>(byte << 4 | HexDigitValue(digit));
    }
    mRest.remove_prefix(end);
    return bytes;
  }

  // Numbers and values are written last byte first.
  std::optional<std::vector<UINT8>> Value(std::u16string_view key) {
    auto bytes = Field(key);
    if (bytes) std::ranges::reverse(*bytes);
    return bytes;
  }

  // Returns the header's device path.
  std::optional<std::vector<UINT8>> Header() {
    const auto guid = Field(u"GUID=");
    if (!guid || guid->size() != sizeof(EFI_GUID) || !Field(u"&NAME=")) return std::nullopt;
    return Field(u"&PATH=");
  }

  struct Range {
    UINTN Offset, Width;
    UINTN End() const { return Offset + Width; }
  };

  std::optional<Range> BlockName() {
    const auto offset = Value(u"&OFFSET=");
    const auto width = offset ? Value(u"&WIDTH=") : std::nullopt;
    if (!width) return std::nullopt;
    return Range{static_cast<UINT32>(ByteReader(*offset).LittleEndian(offset->size())),
                 static_cast<UINT32>(ByteReader(*width).LittleEndian(width->size()))};
  }

 private:
  std::u16string_view mRest;
};

EFI_STATUS FindDriver(const CHAR16* text, const CHAR16** progress, EFI_HII_CONFIG_ACCESS_PROTOCOL*& driver) {
  if (progress == nullptr) return EFI_INVALID_PARAMETER;
  *progress = text;
  const auto path = text != nullptr ? ConfigReader(text).Header() : std::nullopt;
  if (!path) return EFI_INVALID_PARAMETER;
  for (const EFI_HANDLE handle : LocateHandles<EFI_HII_CONFIG_ACCESS_PROTOCOL>()) {
    if (const DevicePath own = DevicePath::OfHandle(handle); own.Empty() || !SameBytes(own.View(), *path)) continue;
    driver = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(handle);
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI ExtractConfig(Routing*, const CHAR16* request, const CHAR16** progress, CHAR16** results) {
  if (results == nullptr) return EFI_INVALID_PARAMETER;
  *results = nullptr;
  EFI_HII_CONFIG_ACCESS_PROTOCOL* driver = nullptr;
  RETURN_IF_ERROR(FindDriver(request, progress, driver));
  return driver->ExtractConfig(driver, request, progress, results);
}

EFI_STATUS EFIAPI RouteConfig(Routing*, const CHAR16* configuration, const CHAR16** progress) {
  EFI_HII_CONFIG_ACCESS_PROTOCOL* driver = nullptr;
  RETURN_IF_ERROR(FindDriver(configuration, progress, driver));
  return driver->RouteConfig(driver, configuration, progress);
}

EFI_STATUS EFIAPI ExportConfig(Routing*, CHAR16**) { return EFI_UNSUPPORTED; }

EFI_STATUS EFIAPI BlockToConfig(Routing*, const CHAR16* request, const UINT8* block, UINTN size, CHAR16** configuration,
                                const CHAR16** progress) {
  if (request == nullptr || block == nullptr || configuration == nullptr || progress == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  *progress = request;
  ConfigReader reader(request);
  if (!reader.Header()) return EFI_INVALID_PARAMETER;
  std::u16string result(request, reader.Position());
  while (*progress = reader.Position(), !reader.AtEnd()) {
    const auto range = reader.BlockName();
    if (!range) return EFI_INVALID_PARAMETER;
    if (range->End() > size) return EFI_DEVICE_ERROR;
    result.append(*progress, reader.Position()).append(u"&VALUE=");
    for (UINTN i = range->End(); i > range->Offset; --i) {
      for (const int shift : {4, 0}) result += u"0123456789abcdef"[block[i - 1] >> shift & 0xF];
    }
  }
  *configuration = DuplicateWideString(result).release();
  return *configuration != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

// On success the size becomes the index of the last byte written; for too small a block, the size needed.
EFI_STATUS EFIAPI ConfigToBlock(Routing*, const CHAR16* configuration, UINT8* block, UINTN* size,
                                const CHAR16** progress) {
  if (configuration == nullptr || size == nullptr || progress == nullptr) return EFI_INVALID_PARAMETER;
  *progress = configuration;
  ConfigReader reader(configuration);
  if (!reader.Header()) return EFI_INVALID_PARAMETER;
  const UINTN room = block != nullptr ? *size : 0;
  UINTN needed = 0;
  while (*progress = reader.Position(), !reader.AtEnd()) {
    const auto range = reader.BlockName();
    auto value = range ? reader.Value(u"&VALUE=") : std::nullopt;
    if (!value) return EFI_INVALID_PARAMETER;
    needed = std::max(needed, range->End());
    if (range->End() > room) continue;
    value->resize(range->Width);
    std::ranges::copy(*value, block + range->Offset);
  }
  *size = needed > room || needed == 0 ? needed : needed - 1;
  return needed > room ? EFI_BUFFER_TOO_SMALL : EFI_SUCCESS;
}

}  // namespace

EFI_HII_CONFIG_ROUTING_PROTOCOL ConfigRoutingProtocol() {
  return {ExtractConfig, ExportConfig, RouteConfig, BlockToConfig, ConfigToBlock, nullptr};
}

}  // namespace host
