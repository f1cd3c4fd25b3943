#include "engine/boot/setup_access.h"

#include "base/byte_writer.h"
#include "base/protocols.h"
#include "base/text.h"
#include "engine/boot/board_hooks.h"
#include "engine/boot/engine.h"
#include "engine/core/console_strings.h"
#include "engine/core/forms/records.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/save.h"
#include "engine/core/variables/variable_cache.h"

UINT64 gEditFlags;

namespace {

// What GetVariableTables hands out, valid until its next call.
std::vector<SETUP_ACCESS_VALUE> gSharedValues;
std::vector<UINT8> gSharedVariableList;

std::vector<UINT8> VariableListImage() {
  const UINT32 count = gSetupVariableList.size();
  const UINT32 first = AlignUp(sizeof(UINT32) * (count + 1), alignof(IMAGE_VARIABLE));
  ByteWriter list;
  list.LittleEndian32(count);
  for (UINT32 i = 0; i < count; ++i) list.LittleEndian32(first + i * sizeof(IMAGE_VARIABLE));
  list.Align(alignof(IMAGE_VARIABLE));
  for (const SETUP_VARIABLE_RECORD& variable : gSetupVariableList) {
    IMAGE_VARIABLE record{};
    record.VendorGuid = variable.VendorGuid;
    StoreWideText(record.Name, variable.Name);
    record.Attributes = variable.Attributes;
    record.VarStoreId = variable.VarStoreId;
    record.Flags = variable.Flags;
    record.VarStoreInfo = variable.VarStoreInfo;
    record.Handle = reinterpret_cast<UINT64>(variable.Handle);
    record.Size = variable.Size;
    list.Write(record);
  }
  return list.Take();
}

EFI_STATUS EFIAPI GetVariableTables(SETUP_ACCESS_TABLES* tables) {
  if (!tables) return EFI_INVALID_PARAMETER;
  gSharedValues.clear();
  for (UINT32 index = 0; index < gSetupVariableList.size(); ++index) {
    const std::span<UINT8> value = VarCacheView(index);
    gSharedValues.push_back({value.data(), value.size()});
  }
  gSharedVariableList = VariableListImage();
  *tables = {gSharedValues.data(), gSharedVariableList.data()};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WriteVariableAt(UINT32 index, const void* buffer, UINTN size) {
  return buffer ? VariableWriteByIndex(index, {static_cast<const UINT8*>(buffer), size}) : EFI_INVALID_PARAMETER;
}

void* EFIAPI ReadVariableAt(UINT32 index, UINTN* size) {
  PoolBuffer value = VariableReadByIndex(index);
  if (size) *size = value.size();
  return value.Release();
}

UINT8 EFIAPI ShowStringMessageBox(const SETUP_ACCESS_MESSAGE* message, MessageBoxType type) {
  if (!message) return SETUP_ACCESS_PROTOCOL::kBoxFailed;
  UINT8 button = 0;
  const EFI_STATUS status =
      gPostUi.ShowMessageBox(GetPostBoxString(message->PackageList, message->Title).c_str(),
                             GetPostBoxString(message->PackageList, message->Text).c_str(), type, &button);
  return EFI_ERROR(status) ? SETUP_ACCESS_PROTOCOL::kBoxFailed : button;
}

EFI_STATUS EFIAPI FindVariable(const CHAR16* name, const EFI_GUID* guid, void** buffer, UINTN* size) {
  if (!name || !guid || !buffer) return EFI_INVALID_PARAMETER;
  const std::span<UINT8> value = SetupAccessFindVariable(name, *guid);
  if (value.empty()) return EFI_NOT_FOUND;
  *buffer = value.data();
  if (size) *size = value.size();
  return EFI_SUCCESS;
}

UINT64 EFIAPI GetEditFlags() { return gEditFlags; }

EFI_STATUS EFIAPI DoNothing() { return EFI_SUCCESS; }

void EFIAPI LoadOptimizedDefaults() { SetupLoadDefaults(gVarCacheStdDefaults); }

SETUP_ACCESS_PROTOCOL gSetupAccessServices{
    .GetVariableTables = GetVariableTables,
    .WriteVariable = WriteVariableAt,
    .ReadVariable = ReadVariableAt,
    .ShowStringMessageBox = ShowStringMessageBox,
    .FindVariable = FindVariable,
    .GetEditFlags = GetEditFlags,
    .Reserved = DoNothing,
    .ShowTextInputDialog = SetupAccessShowTextInput,
    .LaunchOcProfile = SetupAccessLaunchOcProfile,
    .LoadOptimizedDefaults = LoadOptimizedDefaults,
};

}  // namespace

std::span<UINT8> SetupAccessFindVariable(std::u16string_view name, const EFI_GUID& guid) {
  return VarCacheView(VariableFind(name, guid).value_or(kNoVariable));
}

void SetupAccessInstall() {
  if (!HandleProtocol<SETUP_ACCESS_PROTOCOL>(gDriverImageHandle))
    Ignore(InstallProtocol(gDriverImageHandle, gSetupAccessServices));
  AnnounceProtocolGuid(gSetupAccessReadySignalGuid);
}
