#include "base/variables.h"

EFI_STATUS ReadVariable(const CHAR16* name, const EFI_GUID& guid, PoolBuffer& data, UINT32* attributes) {
  return ReadSized(data, [&](UINTN* size, void* buffer) {
    return gRuntimeServices->GetVariable(name, &guid, attributes, size, buffer);
  });
}

PoolBuffer ReadVariableToPool(const CHAR16* name, const EFI_GUID& guid, UINT32* attributes) {
  PoolBuffer data;
  Ignore(ReadVariable(name, guid, data, attributes));
  return data;
}

EFI_STATUS WriteVariable(const CHAR16* name, const EFI_GUID& guid, UINT32 attributes, Bytes data) {
  return gRuntimeServices->SetVariable(name, &guid, attributes, data.size(), data.data());
}

EFI_STATUS DeleteVariable(const CHAR16* name, const EFI_GUID& guid) {
  const EFI_STATUS status = WriteVariable(name, guid, 0, {});
  return status == EFI_NOT_FOUND ? EFI_SUCCESS : status;
}

void WriteMarker(const CHAR16* name, const EFI_GUID& guid, UINT32 attributes, Bytes data) {
  Ignore(WriteVariable(name, guid, attributes, data));
}

void DeleteMarker(const CHAR16* name, const EFI_GUID& guid) { Ignore(DeleteVariable(name, guid)); }

bool NextVariable(VariableName& variable) {
  constexpr UINTN kUsualLength = 64;
  std::u16string& name = variable.Name;
  UINTN size = (name.size() + kUsualLength) * sizeof(CHAR16);
  const auto ask = [&] {
    name.resize(size / sizeof(CHAR16));
    return gRuntimeServices->GetNextVariableName(&size, name.data(), &variable.Guid);
  };
  EFI_STATUS status = ask();
  if (status == EFI_BUFFER_TOO_SMALL) status = ask();
  name.resize(std::char_traits<CHAR16>::length(name.c_str()));
  return !EFI_ERROR(status);
}
