// Reading the image of a variable store, as "StdDefaults" and "MfgDefaults" hold one: a run of records, and a table of
// GUIDs that grows backwards from the image's end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"

struct [[gnu::packed]] NVAR_RECORD {
  static constexpr UINT32 kSignature = 0x5241564E;  // "NVAR"
  static constexpr UINT32 kNoNext = 0xFFFFFF;

  static constexpr UINT8 kAsciiName = 0x02;
  static constexpr UINT8 kInlineGuid = 0x04;  // in place of an index into the table
  static constexpr UINT8 kDataOnly = 0x08;    // a newer value, without GUID and name
  static constexpr UINT8 kExtended = 0x10;    // attributes, ..., UINT16 size: at the record's end
  static constexpr UINT8 kCommitted = 0x80;
  static constexpr UINT8 kErased = 0xFF;

  UINT32 Signature;
  UINT16 Size;
  UINT32 Next : 24;  // from this record to a newer value of the same variable
  UINT32 Flags : 8;
  // The GUID or its index, the name and the data follow.
};
static_assert(sizeof(NVAR_RECORD) == 10);

struct NVAR_VARIABLE {
  EFI_GUID VendorGuid{};
  std::u16string Name;
  Bytes Data;  // in the image
};

// The variables of an image, read once: looking each of setup's up walked and checked every record for each.
class NvarStore {
 public:
  explicit NvarStore(Bytes image);

  // The newest valid value of a variable, in place.
  std::optional<Bytes> Find(std::u16string_view name, const EFI_GUID& guid) const;

 private:
  std::vector<NVAR_VARIABLE> mVariables;  // in the order of their first records
};

std::optional<Bytes> NvarGetVariable(Bytes image, std::u16string_view name, const EFI_GUID& guid);
