#include "tools/hii/package_list.h"

#include <array>

namespace tools {
namespace {

constexpr UINT8 kFormsPackage = 0x02;
constexpr UINT8 kStringsPackage = 0x04;
constexpr UINT8 kEndPackage = 0xDF;

constexpr UINT8 kEndBlock = 0x00;
constexpr UINT8 kUcs2Block = 0x14;
constexpr UINT8 kSkipBlock = 0x21;

constexpr UINT16 kLanguageNameId = 1;

Blob Package(UINT8 type, const Blob& body) {
  return Pack(static_cast<UINT32>(UINT32{type} << 24 | (sizeof(UINT32) + body.size())), body);
}

}  // namespace

Blob StringPackage(std::string_view language, const StringTable& strings) {
  const Blob identity = Pack(std::array<CHAR16, 16>{}, kLanguageNameId, language);
  const auto headerSize = static_cast<UINT32>(3 * sizeof(UINT32) + identity.size());
  Blob body = Pack(headerSize, headerSize, identity);

  unsigned next = 1;
  for (const auto& [id, text] : strings) {
    if (id > next) Append(body, kSkipBlock, static_cast<UINT16>(id - next));
    Append(body, kUcs2Block, std::u16string_view(text));
    next = id + 1u;
  }
  Append(body, kEndBlock);
  return Package(kStringsPackage, body);
}

Blob FormsPackage(const Blob& opcodes) { return Package(kFormsPackage, opcodes); }

Blob PackageList(const EFI_GUID& guid, const std::vector<Blob>& packages) {
  Blob body;
  for (const Blob& package : packages) Append(body, package);
  Append(body, Package(kEndPackage, {}));
  return Pack(guid, static_cast<UINT32>(sizeof guid + sizeof(UINT32) + body.size()), body);
}

}  // namespace tools
