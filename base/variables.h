#pragma once

#include <optional>
#include <string>

#include "base/pool.h"
#include "platform/uefi/services.h"

inline constexpr UINT32 kVolatileBoot = EFI_VARIABLE_BOOTSERVICE_ACCESS;
inline constexpr UINT32 kVolatileRuntime = kVolatileBoot | EFI_VARIABLE_RUNTIME_ACCESS;
inline constexpr UINT32 kStoredBoot = kVolatileBoot | EFI_VARIABLE_NON_VOLATILE;
inline constexpr UINT32 kStoredRuntime = kVolatileRuntime | EFI_VARIABLE_NON_VOLATILE;

// For callers that must tell an absent variable (EFI_NOT_FOUND) from an unreadable one.
EFI_STATUS ReadVariable(const CHAR16* name, const EFI_GUID& guid, PoolBuffer& data, UINT32* attributes = nullptr);

// False when the variable is absent or unreadable. A NUL follows the data.
PoolBuffer ReadVariableToPool(const CHAR16* name, const EFI_GUID& guid, UINT32* attributes = nullptr);

// A number or record. What a shorter variable lacks is zero; a longer one counts as unreadable.
template <typename T>
std::optional<T> ReadVariableAs(const CHAR16* name, const EFI_GUID& guid, UINT32* attributes = nullptr) {
  T value{};
  UINTN size = sizeof(T);
  if (EFI_ERROR(gRuntimeServices->GetVariable(name, &guid, attributes, &size, &value))) return std::nullopt;
  return value;
}

EFI_STATUS WriteVariable(const CHAR16* name, const EFI_GUID& guid, UINT32 attributes, Bytes data);

// Succeeds when the variable was absent already.
EFI_STATUS DeleteVariable(const CHAR16* name, const EFI_GUID& guid);

// A volatile marker tells other drivers, the forms or a loader something about this boot alone. Nothing stored follows
// from it, so a failure to write or delete one is no reason to stop: at worst its reader sees the value it had.
void WriteMarker(const CHAR16* name, const EFI_GUID& guid, UINT32 attributes, Bytes data);
void DeleteMarker(const CHAR16* name, const EFI_GUID& guid);

struct VariableName {
  std::u16string Name;
  EFI_GUID Guid{};
};

// Steps to the next variable of the store, starting from an empty name. False at the end.
bool NextVariable(VariableName& variable);
