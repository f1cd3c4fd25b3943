#include "tools/hii/package_list.h"

#include "platform/uefi/hii.h"

namespace tools {

Blob Package(UINT8 type, const Blob& body) {
  return Pack(static_cast<UINT32>(UINT32{type} << 24 | (sizeof(UINT32) + body.size())), body);
}

Blob StringPackage(std::string_view language, const StringTable& strings) {
  const Blob identity = Pack(LanguageWindow{}, kLanguageNameId, language);
  const auto headerSize = static_cast<UINT32>(3 * sizeof(UINT32) + identity.size());
  Blob body = Pack(headerSize, headerSize, identity);

  unsigned next = 1;
  for (const auto& [id, text] : strings) {
    if (id > next) Append(body, StringBlock::Skip, static_cast<UINT16>(id - next));
    Append(body, StringBlock::Ucs2, std::u16string_view(text));
    next = id + 1u;
  }
  Append(body, StringBlock::End);
  return Package(EFI_HII_PACKAGE_STRINGS, body);
}

Blob PackageList(const EFI_GUID& guid, const std::vector<Blob>& packages) {
  Blob body;
  for (const Blob& package : packages) Append(body, package);
  Append(body, Package(EFI_HII_PACKAGE_END, {}));
  return Pack(guid, static_cast<UINT32>(sizeof guid + sizeof(UINT32) + body.size()), body);
}

}  // namespace tools
