#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tools/hii/blob.h"

namespace tools {

// Texts by string id. Id 0 is no string.
using StringTable = std::map<UINT16, std::u16string>;
inline constexpr UINT16 kLanguageNameId = 1;

enum class StringBlock : UINT8 { End = 0x00, Ucs2 = 0x14, Skip = 0x21 };
using LanguageWindow = std::array<CHAR16, 16>;

Blob Package(UINT8 type, const Blob& body);
Blob StringPackage(std::string_view language, const StringTable& strings);

// What EFI_HII_DATABASE_PROTOCOL.NewPackageList takes: a header, the packages and the end package.
Blob PackageList(const EFI_GUID& guid, const std::vector<Blob>& packages);

}  // namespace tools
