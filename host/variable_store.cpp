/*
 * Keeps UEFI variables in a vector and serves the runtime services' calls to read, list and write
 * them. PowerOn hooks the three calls into the services table. Calls that come through the table
 * are checked and may meet an armed fault, while Set, Find and Data go straight to the vector.
 * SetVariable ends in Set, so both ways of writing share the rules for replacing and deleting.
 */
#include "host/variable_store.h"

#include <algorithm>

#include "host/events.h"

namespace host {
namespace {

// Limits the data alone, not the name, and is checked by SetVariable but not by Set.
constexpr UINTN kLargestVariable = 33 * 1024;

}  // namespace

void VariableStore::PowerOn(EFI_RUNTIME_SERVICES& services) {
  // Volatile variables go here, at the next start, and not when the power goes.
  std::erase_if(mVariables,
                [](const Variable& variable) { return !(variable.Attributes & EFI_VARIABLE_NON_VOLATILE); });
  services.GetVariable = Service<&VariableStore::GetVariable>::Call;
  services.GetNextVariableName = Service<&VariableStore::GetNextVariableName>::Call;
  services.SetVariable = Service<&VariableStore::SetVariable>::Call;
}

// The pointer leads into mVariables, so the next Set may leave it dangling.
const VariableStore::Variable* VariableStore::Find(std::u16string_view name, std::optional<EFI_GUID> guid) const {
  for (const Variable& variable : mVariables) {
    if (variable.Name == name && (!guid || variable.Guid == *guid)) return &variable;
  }
  return nullptr;
}

std::vector<UINT8> VariableStore::Data(std::u16string_view name) const {
  const Variable* variable = Find(name);
  return variable != nullptr ? variable->Data : std::vector<UINT8>{};
}

void VariableStore::Set(std::u16string_view name, const EFI_GUID& guid, Bytes data, UINT32 attributes) {
  // Copied before the vector changes, since the data may lie in a variable that is about to be
  // replaced or moved.
  Variable replacement{std::u16string(name), guid, attributes, {data.begin(), data.end()}};
  const Variable* existing = Find(name, guid);
  (existing != nullptr ? mVariables[existing - mVariables.data()] : mVariables.emplace_back()) = std::move(replacement);
  // Empty data for an absent variable adds an entry above and removes it here. A replaced variable
  // keeps its place in the listing order.
  std::erase_if(mVariables, [](const Variable& variable) { return variable.Data.empty(); });
}

void VariableStore::FailWrites(EFI_STATUS status, std::u16string name) {
  mWrites.Calls.Arm(status);
  mWrites.Name = std::move(name);
}

void VariableStore::FailReads(EFI_STATUS status, std::u16string name) {
  mReads.Calls.Arm(status);
  mReads.Name = std::move(name);
}

EFI_STATUS VariableStore::GetVariable(const CHAR16* name, const EFI_GUID* guid, UINT32* attributes, UINTN* size,
                                      void* data) {
  Require(Events::Get().Level() <= TPL_CALLBACK, "variables are read at callback level or below");
  // Comes before the lookup, so an armed error is returned even for an absent variable.
  RETURN_IF_ERROR(mReads.Next(name));
  const Variable* variable = Find(name, *guid);
  if (variable == nullptr) return EFI_NOT_FOUND;
  if (attributes != nullptr) *attributes = variable->Attributes;
  // The true size is stored either way: with 10 bytes of data and *size 4, *size becomes 10 and
  // the call fails. A query with size 0 may thus pass null data.
  if (std::exchange(*size, variable->Data.size()) < variable->Data.size()) return EFI_BUFFER_TOO_SMALL;
  if (data == nullptr) return EFI_INVALID_PARAMETER;
  std::ranges::copy(variable->Data, static_cast<UINT8*>(data));
  return EFI_SUCCESS;
}

EFI_STATUS VariableStore::GetNextVariableName(UINTN* size, CHAR16* name, EFI_GUID* guid) {
  const Variable* previous = Find(name, *guid);
  // An empty name starts the listing. Deleting the variable that was returned last breaks the
  // walk, as its name is no longer found.
  if (previous == nullptr && name[0] != 0) return EFI_INVALID_PARAMETER;
  const UINTN index = previous != nullptr ? previous - mVariables.data() + 1 : 0;
  if (index == mVariables.size()) return EFI_NOT_FOUND;
  const Variable& next = mVariables[index];
  // In bytes, with the terminator: a name of 4 characters needs 10.
  const UINTN needed = (next.Name.size() + 1) * sizeof(CHAR16);
  if (std::exchange(*size, needed) < needed) return EFI_BUFFER_TOO_SMALL;
  std::copy_n(next.Name.c_str(), next.Name.size() + 1, name);
  *guid = next.Guid;
  return EFI_SUCCESS;
}

EFI_STATUS VariableStore::SetVariable(const CHAR16* name, const EFI_GUID* guid, UINT32 attributes, UINTN size,
                                      const void* data) {
  Require(Events::Get().Level() <= TPL_CALLBACK, "variables are written at callback level or below");
  const Variable* existing = Find(name, *guid);
  const bool deletes = size == 0 || attributes == 0;
  if (name[0] == 0 || size > kLargestVariable || (size != 0 && data == nullptr)) return EFI_INVALID_PARAMETER;
  if (attributes != 0 && (attributes & EFI_VARIABLE_BOOTSERVICE_ACCESS) == 0) return EFI_INVALID_PARAMETER;
  // Attributes cannot be changed in place: the variable must be deleted first, with its own
  // attributes or with 0.
  if (attributes != 0 && existing != nullptr && existing->Attributes != attributes) return EFI_INVALID_PARAMETER;
  if (deletes && existing == nullptr) return EFI_NOT_FOUND;
  // Arguments that are refused above do not reach the fault, and a write that fails here is not
  // listed in mWritten.
  RETURN_IF_ERROR(mWrites.Next(name));
  mWritten.emplace_back(name);
  // A deletion passes no bytes, which makes Set drop the variable.
  Set(name, *guid, Bytes(static_cast<const UINT8*>(data), deletes ? 0 : size), attributes);
  return EFI_SUCCESS;
}

}  // namespace host
