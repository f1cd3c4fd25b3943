#include "gui/toolkit/files/volume_path.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/text.h"
#include "gui/toolkit/files/port_sources.h"
#include "platform/uefi/files.h"
#include "platform/uefi/firmware_volume.h"

namespace {

// The number that the text begins with: 0 when there is none, all ones when it is too large.
UINT64 LeadingNumber(std::string_view text, int base) {
  UINT64 value = 0;
  for (const char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || digit >= base) break;
    if (__builtin_mul_overflow(value, base, &value) || __builtin_add_overflow(value, digit, &value)) return ~UINT64{0};
  }
  return value;
}

UINT64 HexNumber(std::string_view text) {
  return LeadingNumber(text.substr(StartsWithLetters(text, "0x") ? 2 : 0), 16);
}

// A start and the length behind its colon, which may be left out.
std::pair<UINT64, UINT64> ParseRange(std::string_view text) {
  const size_t colon = text.find(':');
  return {HexNumber(text), colon == text.npos ? 0 : HexNumber(text.substr(colon + 1))};
}

template <typename Protocol>
EFI_HANDLE NumberedVolume(std::string_view path) {
  const size_t firstDigit = path.find_first_of("0123456789");
  if (firstDigit == path.npos) return nullptr;
  const UINT64 number = LeadingNumber(path.substr(firstDigit), 10);
  const auto handles = LocateHandles<Protocol>();
  return number < handles.size() ? handles[number] : nullptr;
}

EFI_HANDLE LabelledVolume(std::string_view name) {
  const auto alike = [](UINT8 wanted, UINT8 labelled) {
    return wanted == labelled || (wanted == '_' && labelled == ' ');
  };
  for (EFI_HANDLE volume : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    const auto label = PortVolumeLabel(volume);
    if (label && name.size() <= label->size() && std::equal(name.begin(), name.end(), label->begin(), alike))
      return volume;
  }
  return nullptr;
}

std::unique_ptr<PortFile> OpenFirmwareFile(EFI_HANDLE volume, std::string_view name, UINT8 sectionType) {
  if (name.starts_with('/') || name.starts_with('\\')) name.remove_prefix(1);
  if (const size_t colon = name.rfind(':'); colon != name.npos) {
    sectionType = static_cast<UINT8>(HexNumber(name.substr(colon + 1)));
  }
  return PortVolumeFileOpenFv(volume, name.substr(0, name.find(':')), sectionType);
}

std::unique_ptr<PortFile> OpenMemoryRange(EFI_PHYSICAL_ADDRESS address, UINT64 length) {
  const UINT64 room = 0 - address;
  return std::make_unique<PortMemoryFile>(address, length == 0 ? room : std::min(length, room));
}

}  // namespace

bool StartsWithLetters(std::string_view text, std::string_view prefix) {
  return EqualIgnoringCase(Widen(text.substr(0, prefix.size())), Widen(prefix));
}

std::unique_ptr<PortFile> PortOpenVolumePath(std::string_view path, UINT64 openMode, UINT8 defaultSectionType) {
  const size_t colon = path.find(':');
  if (colon == path.npos) return nullptr;
  const std::string_view rest = path.substr(colon + 1);
  const auto [start, length] = ParseRange(rest);

  if (EFI_HANDLE volume = LabelledVolume(path.substr(0, colon))) return PortVolumeFileOpenFs(volume, rest, openMode);
  if (StartsWithLetters(path, "fs")) {
    return PortVolumeFileOpenFs(NumberedVolume<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(path), rest, openMode);
  }
  if (StartsWithLetters(path, "fv")) {
    return OpenFirmwareFile(NumberedVolume<EFI_FIRMWARE_VOLUME2_PROTOCOL>(path), rest, defaultSectionType);
  }
  if (StartsWithLetters(path, "l")) return PortOpenLoadFile(NumberedVolume<EFI_LOAD_FILE_PROTOCOL>(path));
  if (StartsWithLetters(path, "b"))
    return PortOpenDiskRange(NumberedVolume<EFI_BLOCK_IO_PROTOCOL>(path), start, length);
  if (StartsWithLetters(path, "a")) return OpenMemoryRange(start, length);
  return nullptr;
}
