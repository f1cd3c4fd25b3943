// The stored form of a load option.
#include "base/text.h"
#include "engine/core/options/boot_options.h"

bool BOOT_OPTION_RECORD::IsLegacy() const { return Path.BeginsWith(BBS_DEVICE_PATH, BBS_BBS_DP); }

BbsDeviceType BOOT_OPTION_RECORD::LegacyType() const {
  return ReadAt<BbsDeviceType>(Path.View(), sizeof(EFI_DEVICE_PATH_PROTOCOL));
}

std::optional<BOOT_OPTION_RECORD> LoadOptionParse(Bytes stored) {
  ByteReader reader(stored);
  BOOT_OPTION_RECORD option;
  option.Attributes = reader.LittleEndian32();
  const UINT16 pathListSize = reader.LittleEndian16();
  option.Description = reader.WideText();
  const Bytes pathList = reader.Bytes(pathListSize);
  auto path = DevicePath::Parse(pathList);
  if (reader.Overran() || !path) return std::nullopt;
  option.Path = std::move(*path);

  const auto keep = [](PoolBuffer& copy, Bytes bytes) {
    if (!bytes.empty()) copy = PoolBuffer::CopyOf(bytes);
    return copy.size() == bytes.size();
  };
  if (!keep(option.MorePaths, pathList.subspan(option.Path.View().size()))) return std::nullopt;
  if (!keep(option.OptionalData, reader.Rest())) return std::nullopt;
  return option;
}

std::optional<UINT16> OptionVariableNumber(std::u16string_view name, std::u16string_view prefix) {
  constexpr UINTN kDigits = 4;
  if (name.size() != prefix.size() + kDigits || !EqualIgnoringCase(name.substr(0, prefix.size()), prefix)) {
    return std::nullopt;
  }
  UINT16 number = 0;
  for (const CHAR16 digit : name.substr(prefix.size())) {
    if (HexDigitValue(digit) < 0) return std::nullopt;
    number = number * 16 + HexDigitValue(digit);
  }
  return number;
}
