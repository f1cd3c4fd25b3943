#pragma once

#include <string>
#include <vector>

#include "base/variables.h"

// The variables in the flash file of QEMU's firmware.
class VariableFlash {
 public:
  explicit VariableFlash(std::string path) : mPath(std::move(path)) {}

  // The first variable of that name, of any GUID or of this one; empty when there is none.
  std::vector<UINT8> Data(std::u16string_view name) const;
  std::vector<UINT8> Data(std::u16string_view name, const EFI_GUID& guid) const;
  template <typename T>
  T Read(std::u16string_view name) const {
    return ValueOfBytes<T>(Data(name));
  }

  // Only while QEMU is not running. No data deletes the variable.
  void Set(std::u16string_view name, const EFI_GUID& guid, Bytes data, UINT32 attributes = kStoredRuntime);

 private:
  std::string mPath;
};
