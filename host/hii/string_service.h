/*
 * Declares the function table of EFI_HII_STRING_PROTOCOL on top of the strings that a HiiDatabase
 * holds.
 */
#pragma once

#include "host/hii/database.h"

namespace host {

// Languages are matched exactly: finding the best one is the caller's job.
class HiiStringService : public EFI_HII_STRING_PROTOCOL {
 public:
  explicit HiiStringService(HiiDatabase& database);

 private:
  // Gives null for a handle that the database doesn't know, so callers check the result before
  // use.
  static HiiPackageList* Find(This, EFI_HII_HANDLE);
  static EFI_STATUS EFIAPI New(This, EFI_HII_HANDLE, EFI_STRING_ID*, const CHAR8* language, const CHAR16* languageName,
                               const CHAR16* text, const void* font);
  static EFI_STATUS EFIAPI Get(This, const CHAR8* language, EFI_HII_HANDLE, EFI_STRING_ID, CHAR16* text, UINTN* size,
                               void** font);
  static EFI_STATUS EFIAPI Set(This, EFI_HII_HANDLE, EFI_STRING_ID, const CHAR8* language, const CHAR16* text,
                               const void* font);
  static EFI_STATUS EFIAPI Languages(This, EFI_HII_HANDLE, CHAR8* languages, UINTN* size);

  // The database must outlive the service. Hii declares it first, so it is built before the
  // service and destroyed after it.
  HiiDatabase& mDatabase;
};

}  // namespace host
