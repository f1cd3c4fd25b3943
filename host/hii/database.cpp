#include "host/hii/database.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/byte_reader.h"
#include "base/device_path.h"

namespace host {
namespace {

UINT8 TypeOf(Bytes package) { return ReadAt<EFI_HII_PACKAGE_HEADER>(package, 0).Type; }
bool IsOfType(Bytes package, UINT8 type) { return type == EFI_HII_PACKAGE_TYPE_ALL || TypeOf(package) == type; }

// The packages before the end package; nothing for a damaged list.
std::optional<std::vector<Bytes>> SplitPackages(const EFI_HII_PACKAGE_LIST_HEADER& header) {
  const Bytes list(reinterpret_cast<const UINT8*>(&header), header.PackageLength);
  std::vector<Bytes> packages;
  for (UINTN at = sizeof header; at < list.size();) {
    const auto package = ReadAt<EFI_HII_PACKAGE_HEADER>(list, at);
    if (package.Length < sizeof package || package.Length > list.size() - at) break;
    if (package.Type == EFI_HII_PACKAGE_END) return packages;
    packages.push_back(list.subspan(at, package.Length));
    at += package.Length;
  }
  return std::nullopt;
}

// Knows the blocks that our builder writes.
HiiLanguage ReadStringPackage(Bytes package) {
  ByteReader reader(package);
  reader.Skip(sizeof(EFI_HII_PACKAGE_HEADER) + sizeof(UINT32));
  const UINT32 firstBlock = reader.LittleEndian32();
  reader.Skip(sizeof(tools::LanguageWindow) + sizeof(EFI_STRING_ID));
  HiiLanguage language{reader.AsciiText(), {}};

  reader.Seek(firstBlock);
  for (EFI_STRING_ID id = 1;;) {
    switch (reader.Read<tools::StringBlock>()) {
      case tools::StringBlock::Ucs2: language.Strings[id++] = reader.WideText(); break;
      case tools::StringBlock::Skip: id += reader.LittleEndian16(); break;
      default: return language;
    }
  }
}

std::vector<tools::Blob> PackagesOf(const HiiPackageList& list, UINT8 type) {
  std::vector<tools::Blob> packages;
  for (const tools::Blob& package : list.Packages) {
    if (IsOfType(package, type)) packages.push_back(package);
  }
  if (type == EFI_HII_PACKAGE_TYPE_ALL || type == EFI_HII_PACKAGE_STRINGS) {
    for (const HiiLanguage& language : list.Languages) {
      packages.push_back(tools::StringPackage(language.Code, language.Strings));
    }
  }
  return packages;
}

}  // namespace

EFI_STATUS HandOut(Bytes result, void* buffer, UINTN* size) {
  if (size == nullptr || (buffer == nullptr && *size != 0)) return EFI_INVALID_PARAMETER;
  if (std::exchange(*size, result.size()) < result.size()) return EFI_BUFFER_TOO_SMALL;
  CopyBytes({static_cast<UINT8*>(buffer), result.size()}, result);
  return EFI_SUCCESS;
}

HiiDatabase::HiiDatabase()
    : EFI_HII_DATABASE_PROTOCOL{New, Remove, Update, List, Export, Register, Unregister, {}, GetDriver} {}

HiiPackageList* HiiDatabase::Find(EFI_HII_HANDLE handle) {
  const auto found = mLists.find(handle);
  return found != mLists.end() ? &found->second : nullptr;
}

void HiiDatabase::Notify(EFI_HII_HANDLE handle, Bytes package, UINTN notifyType) {
  const auto* header = reinterpret_cast<const EFI_HII_PACKAGE_HEADER*>(package.data());
  for (const auto& [registration, listener] : std::map(mListeners)) {
    if (listener.PackageType != header->Type || listener.NotifyType != notifyType) continue;
    Ignore(listener.Function(listener.PackageType, nullptr, header, handle, notifyType));
  }
}

// Listeners hear of each package as soon as it is in, when those behind it are still missing.
void HiiDatabase::AddPackages(EFI_HII_HANDLE handle, const std::vector<Bytes>& packages, UINTN notifyType) {
  HiiPackageList& list = mLists.at(handle);
  for (const Bytes package : packages) {
    if (TypeOf(package) == EFI_HII_PACKAGE_STRINGS) {
      list.Languages.push_back(ReadStringPackage(package));
    } else {
      list.Packages.emplace_back(package.begin(), package.end());
    }
    Notify(handle, package, notifyType);
  }
}

// Listeners hear of a package while it is still there.
void HiiDatabase::RemovePackages(EFI_HII_HANDLE handle, UINT8 type) {
  HiiPackageList& list = mLists.at(handle);
  for (const tools::Blob& package : PackagesOf(list, type)) {
    Notify(handle, package, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK);
  }
  std::erase_if(list.Packages, [type](const tools::Blob& package) { return IsOfType(package, type); });
  if (type == EFI_HII_PACKAGE_STRINGS) list.Languages.clear();
}

EFI_STATUS EFIAPI HiiDatabase::New(This protocol, const EFI_HII_PACKAGE_LIST_HEADER* header, EFI_HANDLE driver,
                                   EFI_HII_HANDLE* handle) {
  HiiDatabase& self = Self(protocol);
  if (header == nullptr || handle == nullptr) return EFI_INVALID_PARAMETER;
  const auto packages = SplitPackages(*header);
  const bool known = std::ranges::any_of(self.mLists, [&](const auto& entry) {
    return entry.second.Guid == header->PackageListGuid && entry.second.Driver == driver;
  });
  if (!packages || known) return EFI_INVALID_PARAMETER;

  const EFI_HII_HANDLE added = self.NewHandle();
  HiiPackageList& list = self.mLists[added];
  list.Guid = header->PackageListGuid;
  self.AddPackages(added, *packages, EFI_HII_DATABASE_NOTIFY_NEW_PACK);
  list.Driver = driver;
  if (const DevicePath path = driver != nullptr ? DevicePath::OfHandle(driver) : DevicePath(); !path.Empty()) {
    list.Packages.push_back(tools::Package(EFI_HII_PACKAGE_DEVICE_PATH, tools::Pack(path.View())));
  }
  *handle = added;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HiiDatabase::Remove(This protocol, EFI_HII_HANDLE handle) {
  HiiDatabase& self = Self(protocol);
  if (self.Find(handle) == nullptr) return EFI_NOT_FOUND;
  self.RemovePackages(handle, EFI_HII_PACKAGE_TYPE_ALL);
  self.mLists.erase(handle);
  return EFI_SUCCESS;
}

// The new packages replace all those of their types.
EFI_STATUS EFIAPI HiiDatabase::Update(This protocol, EFI_HII_HANDLE handle, const EFI_HII_PACKAGE_LIST_HEADER* header) {
  HiiDatabase& self = Self(protocol);
  const auto packages = header != nullptr ? SplitPackages(*header) : std::nullopt;
  if (!packages) return EFI_INVALID_PARAMETER;
  if (self.Find(handle) == nullptr) return EFI_NOT_FOUND;
  for (const Bytes package : *packages) self.RemovePackages(handle, TypeOf(package));
  self.AddPackages(handle, *packages, EFI_HII_DATABASE_NOTIFY_ADD_PACK);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HiiDatabase::List(This protocol, UINT8 packageType, const EFI_GUID* guid, UINTN* size,
                                    EFI_HII_HANDLE* handles) {
  if (guid != nullptr) return EFI_INVALID_PARAMETER;
  std::vector<EFI_HII_HANDLE> found;
  for (const auto& [handle, list] : Self(protocol).mLists) {
    if (packageType == EFI_HII_PACKAGE_TYPE_ALL || !PackagesOf(list, packageType).empty()) found.push_back(handle);
  }
  return found.empty() ? EFI_NOT_FOUND : HandOut(ElementBytes(found), handles, size);
}

// A null handle exports every list.
EFI_STATUS EFIAPI HiiDatabase::Export(This protocol, EFI_HII_HANDLE wanted, UINTN* size, void* buffer) {
  tools::Blob exported;
  for (const auto& [handle, list] : Self(protocol).mLists) {
    if (wanted != nullptr && handle != wanted) continue;
    tools::Append(exported, tools::PackageList(list.Guid, PackagesOf(list, EFI_HII_PACKAGE_TYPE_ALL)));
  }
  return exported.empty() ? EFI_NOT_FOUND : HandOut(exported, buffer, size);
}

EFI_STATUS EFIAPI HiiDatabase::Register(This protocol, UINT8 packageType, const EFI_GUID* guid,
                                        EFI_HII_DATABASE_NOTIFY function, UINTN notifyType, EFI_HANDLE* registration) {
  if (guid != nullptr || function == nullptr || registration == nullptr) return EFI_INVALID_PARAMETER;
  *registration = Self(protocol).NewHandle();
  Self(protocol).mListeners[*registration] = {packageType, notifyType, function};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HiiDatabase::Unregister(This protocol, EFI_HANDLE registration) {
  return Self(protocol).mListeners.erase(registration) != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI HiiDatabase::GetDriver(This protocol, EFI_HII_HANDLE handle, EFI_HANDLE* driver) {
  const HiiPackageList* list = Self(protocol).Find(handle);
  if (list == nullptr || driver == nullptr) return EFI_INVALID_PARAMETER;
  *driver = list->Driver;
  return EFI_SUCCESS;
}

}  // namespace host
