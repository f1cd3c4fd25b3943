#include "engine/core/forms/config_strings.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/core/forms/driver_call.h"
#include "engine/core/hii_strings.h"

namespace {

using Text = std::u16string_view;

// Network option ROMs show their settings through this varstore, and must not be handed it back.
constexpr EFI_GUID kUndiDataGuid = Guid("A31ABB16-C627-475B-988E-7EE0776740F3");
constexpr Text kUndiDataName = u"UndiNVData";

// A name/value variable that is longer than this holds a text.
constexpr size_t kWidestNumber = sizeof(UINT64);
constexpr size_t kDigitsPerCharacter = 4;

constexpr Text kLowerDigits = u"0123456789abcdef";

// A header is made for every read, write and browser call of a driver, and formatting it a digit at a time took as long
// as the firmware's own part of the call.
template <typename Value>
CHAR16* WriteHex(CHAR16* digit, Value value, Text alphabet = kLowerDigits) {
  for (int shift = 8 * sizeof(Value) - 4; shift >= 0; shift -= 4) *digit++ = alphabet[(value >> shift) & 0xF];
  return digit;
}

template <typename Value>
std::u16string ToHex(std::span<const Value> values) {
  std::u16string hex(2 * sizeof(Value) * values.size(), u'0');
  CHAR16* digit = hex.data();
  for (const Value value : values) digit = WriteHex(digit, value);
  return hex;
}

std::u16string BytesToConfigHex(Bytes bytes) { return ToHex(bytes); }

std::u16string WideStringToConfigHex(Text text) { return ToHex(std::span(text)); }

std::u16string BufferToReversedHex(Bytes bytes) {
  std::u16string hex(2 * bytes.size(), u'0');
  CHAR16* digit = hex.data();
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) digit = WriteHex(digit, *byte, u"0123456789ABCDEF");
  return hex;
}

std::u16string ValueToConfigHex(Bytes value) {
  return value.size() <= kWidestNumber ? BufferToReversedHex(value) : WideStringToConfigHex(WideTextIn(value));
}

// Takes a key and the run of digits behind it from the front of the text.
std::optional<Text> TakeHex(Text& text, Text key) {
  if (!text.starts_with(key)) return std::nullopt;
  text.remove_prefix(key.size());
  const Text digits(text.begin(), std::ranges::find_if(text, [](CHAR16 c) { return HexDigitValue(c) < 0; }));
  text.remove_prefix(digits.size());
  return digits;
}

// Byte `position` of a little-endian number that is written with its highest digit first.
UINT8 ByteOfHex(Text digits, size_t position) {
  const auto digit = [&](size_t fromEnd) {
    return fromEnd < digits.size() ? HexDigitValue(digits.rbegin()[fromEnd]) : 0;
  };
  return position < digits.size() ? static_cast<UINT8>(digit(2 * position + 1) << 4 | digit(2 * position)) : 0;
}

// Stops growing at a number that no offset, width or character reaches.
size_t ConfigHexToValue(Text digits) {
  size_t value = 0;
  for (const CHAR16 digit : digits) value = std::min<size_t>(value * 16 + HexDigitValue(digit), 0xFFFFFFFF);
  return value;
}

// What follows the header; none when the result does not begin with one.
std::optional<Text> ConfigResultBody(Text result) {
  const size_t path = result.find(u"&PATH=", result.find(u"&NAME="));
  if (!result.starts_with(u"GUID=") || path == Text::npos) return std::nullopt;
  result.remove_prefix(path);
  TakeHex(result, u"&PATH=");
  return result;
}

// The name of each header in a configuration that begins with this GUID and ends with this path.
std::vector<std::u16string> NamesOfStores(Text config, Text guid, Text path) {
  std::vector<std::u16string> names;
  for (size_t at = 0; (at = config.find(u"GUID=", at)) != Text::npos; ++at) {
    Text header = config.substr(at);
    if (!EqualIgnoringCase(header.substr(0, guid.size()), guid)) continue;
    header.remove_prefix(guid.size());
    const auto name = TakeHex(header, u"&NAME=");
    if (!name || !EqualIgnoringCase(header.substr(0, path.size()), path)) continue;
    header.remove_prefix(path.size());
    if (!header.empty() && header.front() != u'&') continue;
    std::u16string text;
    for (size_t digit = 0; digit + kDigitsPerCharacter <= name->size(); digit += kDigitsPerCharacter) {
      text += static_cast<CHAR16>(ConfigHexToValue(name->substr(digit, kDigitsPerCharacter)));
    }
    names.push_back(std::move(text));
  }
  return names;
}

// Some drivers refuse the name that their form set declares for a store. Asked for everything that it holds, such a
// driver gives each store the header that it does answer to.
bool LearnConfigName(UINT32 index) {
  const SETUP_VARIABLE_RECORD variable = gSetupVariableList[index];
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access = nullptr;
  const DevicePath path = HiiHandleGetDevicePath(variable.Handle);
  if (path.Empty() || EFI_ERROR(HiiHandleGetConfigAccess(variable.Handle, access))) return false;
  const CHAR16* progress = nullptr;
  CHAR16* answer = nullptr;
  {
    const DriverCall call(variable.Handle, index);
    if (EFI_ERROR(access->ExtractConfig(access, nullptr, &progress, &answer))) return false;
  }
  const PoolPtr<CHAR16> all(answer);
  std::vector<std::u16string> names =
      NamesOfStores(TextOrEmpty(all.get()), u"GUID=" + BytesToConfigHex(BytesOf(variable.VendorGuid)),
                    u"&PATH=" + BytesToConfigHex(path.View()));
  // Only a store that is the one of its GUID on that path is surely the one that the form set means.
  const bool isOne = !names.empty() && std::ranges::all_of(names, [&](const auto& name) { return name == names[0]; });
  if (!isOne || names[0] == variable.Name) return false;
  gSetupVariableList[index].ConfigName = std::move(names[0]);
  return true;
}

EFI_STATUS ConfigReadOnce(UINT32 index, size_t offset, MutableBytes field) {
  const SETUP_VARIABLE_RECORD variable = gSetupVariableList[index];
  std::u16string request = ConfigHeaderBuild(variable);
  if (request.empty()) return EFI_NOT_FOUND;

  const DriverCall call(variable.Handle, index);
  const CHAR16* progress = nullptr;
  CHAR16* answer = nullptr;
  if (variable.Flags & kVariableNameValue) {
    EFI_HII_CONFIG_ACCESS_PROTOCOL* access = nullptr;
    RETURN_IF_ERROR(HiiHandleGetConfigAccess(variable.Handle, access));
    request += u"&" + variable.Name;
    RETURN_IF_ERROR(access->ExtractConfig(access, request.c_str(), &progress, &answer));
  } else {
    request += ConfigOffsetWidth(offset, field.size());
    RETURN_IF_ERROR(gHiiConfigRouting->ExtractConfig(gHiiConfigRouting, request.c_str(), &progress, &answer));
  }
  const PoolPtr<CHAR16> result(answer);
  return ConfigParseResult(TextOrEmpty(result.get()), variable, offset, field);
}

EFI_STATUS ParseNameValue(Text body, Text name, MutableBytes field) {
  const std::u16string key = u"&" + std::u16string(name) + u"=";
  body.remove_prefix(std::min(body.find(key), body.size()));
  const auto digits = TakeHex(body, key);
  if (!digits) return EFI_NOT_FOUND;
  for (size_t i = 0; i < field.size(); ++i) {
    const size_t character = std::min(i / sizeof(CHAR16) * kDigitsPerCharacter, digits->size());
    field[i] = field.size() <= kWidestNumber
                   ? ByteOfHex(*digits, i)
                   : ByteOfHex(digits->substr(character, kDigitsPerCharacter), i % sizeof(CHAR16));
  }
  return EFI_SUCCESS;
}

}  // namespace

std::u16string ConfigHeaderBuild(const SETUP_VARIABLE_RECORD& variable) {
  const DevicePath path = HiiHandleGetDevicePath(variable.Handle);
  if (path.Empty()) return {};
  const Text name = variable.ConfigName.empty() ? variable.Name : variable.ConfigName;
  return u"GUID=" + BytesToConfigHex(BytesOf(variable.VendorGuid)) + u"&NAME=" + WideStringToConfigHex(name) +
         u"&PATH=" + BytesToConfigHex(path.View());
}

std::u16string ConfigOffsetWidth(size_t offset, size_t width) {
  return FormatWideString(u"&OFFSET=%x&WIDTH=%x", offset, width);
}

size_t ConfigApplyBlocks(Text config, size_t offset, MutableBytes field) {
  // A further header starts another varstore, or this one's defaults.
  config = config.substr(0, config.find(u"&GUID="));
  size_t applied = 0;
  for (size_t at; (at = config.find(u"&OFFSET=")) != Text::npos;) {
    config.remove_prefix(at);
    const auto blockOffset = TakeHex(config, u"&OFFSET=");
    const auto blockWidth = TakeHex(config, u"&WIDTH=");
    const auto digits = TakeHex(config, u"&VALUE=");
    if (!blockWidth || !digits || digits->empty()) continue;
    const size_t start = ConfigHexToValue(*blockOffset);
    const size_t end = std::min(start + ConfigHexToValue(*blockWidth), offset + field.size());
    for (size_t i = std::max(start, offset); i < end; ++i, ++applied) field[i - offset] = ByteOfHex(*digits, i - start);
  }
  return applied;
}

EFI_STATUS ConfigParseResult(Text result, const SETUP_VARIABLE_RECORD& variable, size_t offset, MutableBytes field) {
  const auto body = ConfigResultBody(result);
  if (!body) return EFI_NOT_FOUND;
  if (variable.Flags & kVariableNameValue) return ParseNameValue(*body, variable.Name, field);
  return ConfigApplyBlocks(*body, offset, field) >= field.size() ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS ConfigReadQuestion(UINT32 index, size_t offset, MutableBytes field) {
  const EFI_STATUS status = ConfigReadOnce(index, offset, field);
  const SETUP_VARIABLE_RECORD& variable = gSetupVariableList[index];
  const bool mayHaveAnotherName = !(variable.Flags & kVariableNameValue) && variable.ConfigName.empty();
  if (status != EFI_NOT_FOUND || !mayHaveAnotherName || !LearnConfigName(index)) return status;
  return ConfigReadOnce(index, offset, field);
}

EFI_STATUS ConfigWriteQuestion(UINT32 index, Bytes value) {
  const SETUP_VARIABLE_RECORD& variable = gSetupVariableList[index];
  if (variable.VendorGuid == kUndiDataGuid && variable.Name == kUndiDataName) return EFI_SUCCESS;
  std::u16string config = ConfigHeaderBuild(variable);
  if (config.empty()) return EFI_NOT_FOUND;
  if (variable.Flags & kVariableNameValue) {
    config += u"&" + variable.Name + u"=" + ValueToConfigHex(value) + u"&";
  } else {
    config += ConfigOffsetWidth(0, value.size()) + u"&VALUE=" + BufferToReversedHex(value);
  }
  const DriverCall call(variable.Handle, index);
  const CHAR16* progress = nullptr;
  return gHiiConfigRouting->RouteConfig(gHiiConfigRouting, config.c_str(), &progress);
}
