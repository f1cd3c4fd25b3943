#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/hii/blob.h"

namespace tools {

// Texts by string id. Id 1 is the name of the language; id 0 is no string.
using StringTable = std::map<UINT16, std::u16string>;

Blob StringPackage(std::string_view language, const StringTable& strings);
Blob FormsPackage(const Blob& opcodes);

// What EFI_HII_DATABASE_PROTOCOL.NewPackageList takes: a header, the packages and the end package.
Blob PackageList(const EFI_GUID& guid, const std::vector<Blob>& packages);

}  // namespace tools
