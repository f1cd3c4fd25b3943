#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/variables.h"
#include "host/service.h"

namespace host {

// The variables, which outlive a power-off unless they are volatile. A test's own calls pass by every fault and count.
class VariableStore : public Single<VariableStore> {
 public:
  struct Variable {
    std::u16string Name;
    EFI_GUID Guid;
    UINT32 Attributes;
    std::vector<UINT8> Data;

    friend bool operator==(const Variable&, const Variable&) = default;
  };

  VariableStore() = default;

  void PowerOn(EFI_RUNTIME_SERVICES& services);

  // Without a GUID, the first variable of that name.
  const Variable* Find(std::u16string_view name, std::optional<EFI_GUID> guid = {}) const;
  // Empty for an absent variable.
  std::vector<UINT8> Data(std::u16string_view name) const;
  template <typename T>
  T Read(std::u16string_view name) const {
    return ValueOfBytes<T>(Data(name));
  }
  // No data deletes the variable.
  void Set(std::u16string_view name, const EFI_GUID& guid, Bytes data, UINT32 attributes = kStoredRuntime);
  const std::vector<Variable>& All() const { return mVariables; }

  // The names that SetVariable has stored or deleted, in order.
  std::vector<std::u16string>& Written() { return mWritten; }

  // With a name, only that variable's.
  void FailWrites(EFI_STATUS status, std::u16string name = {});
  void FailReads(EFI_STATUS status, std::u16string name = {});
  Fault& Writes() { return mWrites.Calls; }
  Fault& Reads() { return mReads.Calls; }

 private:
  struct NamedFault {
    EFI_STATUS Next(std::u16string_view name) { return Name.empty() || Name == name ? Calls.Next() : EFI_SUCCESS; }

    Fault Calls;
    std::u16string Name;
  };

  EFI_STATUS GetVariable(const CHAR16* name, const EFI_GUID*, UINT32* attributes, UINTN* size, void* data);
  EFI_STATUS GetNextVariableName(UINTN* size, CHAR16* name, EFI_GUID*);
  EFI_STATUS SetVariable(const CHAR16* name, const EFI_GUID*, UINT32 attributes, UINTN size, const void* data);

  std::vector<Variable> mVariables;
  std::vector<std::u16string> mWritten;
  NamedFault mWrites;
  NamedFault mReads;
};

}  // namespace host
