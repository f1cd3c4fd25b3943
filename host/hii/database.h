/*
 * Keeps HII package lists in memory behind the function table of EFI_HII_DATABASE_PROTOCOL. The
 * static members have the signatures that the table calls for, and Self leads them from the
 * protocol pointer back to the object. Lists and listeners sit in two maps, whose keys are
 * handles. String packages are held apart from the others, as one editable table per language, so
 * that the string service can change them in place.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "platform/uefi/hii.h"
#include "tools/hii/package_list.h"

namespace host {

struct HiiLanguage {
  std::string Code;
  tools::StringTable Strings;

  // The table is ordered by id, so its last entry has the highest one. An empty table gives 0,
  // which the string service refuses as an id.
  EFI_STRING_ID LastId() const { return Strings.empty() ? 0 : Strings.rbegin()->first; }
};

struct HiiPackageList {
  EFI_GUID Guid{};
  EFI_HANDLE Driver = nullptr;
  std::vector<tools::Blob> Packages;  // all but the string packages
  std::vector<HiiLanguage> Languages;
};

class HiiDatabase : public EFI_HII_DATABASE_PROTOCOL {
 public:
  HiiDatabase();

  // Null for a handle that is not, or no longer, in the database. Handles are never used twice.
  HiiPackageList* Find(EFI_HII_HANDLE handle);
  const std::map<EFI_HII_HANDLE, HiiPackageList>& Lists() const { return mLists; }

 private:
  struct Listener {
    UINT8 PackageType;
    UINTN NotifyType;
    EFI_HII_DATABASE_NOTIFY Function;
  };

  // The cast holds only for a pointer to the protocol part of a HiiDatabase; a copy of the
  // function table would not do.
  static HiiDatabase& Self(This protocol) { return *static_cast<HiiDatabase*>(protocol); }
  static EFI_STATUS EFIAPI New(This, const EFI_HII_PACKAGE_LIST_HEADER*, EFI_HANDLE driver, EFI_HII_HANDLE*);
  static EFI_STATUS EFIAPI Remove(This, EFI_HII_HANDLE);
  static EFI_STATUS EFIAPI Update(This, EFI_HII_HANDLE, const EFI_HII_PACKAGE_LIST_HEADER*);
  static EFI_STATUS EFIAPI List(This, UINT8 packageType, const EFI_GUID*, UINTN* size, EFI_HII_HANDLE*);
  static EFI_STATUS EFIAPI Export(This, EFI_HII_HANDLE, UINTN* size, void* buffer);
  static EFI_STATUS EFIAPI Register(This, UINT8 packageType, const EFI_GUID*, EFI_HII_DATABASE_NOTIFY, UINTN notifyType,
                                    EFI_HANDLE* registration);
  static EFI_STATUS EFIAPI Unregister(This, EFI_HANDLE registration);
  static EFI_STATUS EFIAPI GetDriver(This, EFI_HII_HANDLE, EFI_HANDLE* driver);

  // Adds before it returns, so the first handle is 0x481100000010 and the next 0x481100000020. It
  // only counts up, which keeps the handle of a removed list from naming a later one.
  void* NewHandle() { return reinterpret_cast<void*>(mNextHandle += 16); }
  void AddPackages(EFI_HII_HANDLE handle, const std::vector<Bytes>& packages, UINTN notifyType);
  void RemovePackages(EFI_HII_HANDLE handle, UINT8 type);
  void Notify(EFI_HII_HANDLE handle, Bytes package, UINTN notifyType);

  std::map<EFI_HII_HANDLE, HiiPackageList> mLists;
  std::map<EFI_HANDLE, Listener> mListeners;
  UINTN mNextHandle = 0x4811'0000'0000;
};

// The ending of every "fill this buffer, or say how large it must be" service.
EFI_STATUS HandOut(Bytes result, void* buffer, UINTN* size);

}  // namespace host
