// The user default set: a count and one row for each variable, kept in a variable of its own.
#include "base/byte_writer.h"
#include "base/text.h"
#include "engine/core/hooks.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/save.h"

namespace {

// The variable's bytes follow.
struct [[gnu::packed]] USER_DEFAULTS_ROW {
  UINT32 Index;
  UINT16 Size;
  EFI_GUID VendorGuid;
  CHAR16 Name[kVariableNameCapacity];
};
static_assert(sizeof(USER_DEFAULTS_ROW) == 102);

constexpr UINT32 kLeftOut[] = {SETUP_VAR_USER_DEFAULTS,    SETUP_VAR_DRIVER_ENTRIES,    SETUP_VAR_BOOT_ORDER,
                               SETUP_VAR_LEGACY_DEV_ORDER, SETUP_VAR_BOOT_OPTION_COUNT, SETUP_VAR_BOOT_MENU_COUNT};

bool BelongsInSet(UINT32 index) {
  return std::ranges::count(kLeftOut, index) == 0 && !(gSetupVariableList[index].Flags & kVariableScratch) &&
         VarCacheView(index).size() <= 0xFFFF;
}

// Other drivers' variables move when the hardware changes.
std::optional<UINT32> FindVariableOfRow(const USER_DEFAULTS_ROW& row) {
  const std::u16string name = WideTextIn(BytesOf(row).subspan(offsetof(USER_DEFAULTS_ROW, Name)));
  const EFI_GUID guid = row.VendorGuid;
  const auto isNamed = [&](const SETUP_VARIABLE_RECORD& variable) {
    return variable.VendorGuid == guid && variable.Name == name;
  };
  const UINT32 index = row.Index;
  if (index < gSetupVariableList.size() && isNamed(gSetupVariableList[index]) && VarCacheView(index).size() == row.Size) {
    return index;
  }
  return VariableFindIf([&](const auto& variable) { return variable.Size == row.Size && isNamed(variable); });
}

}  // namespace

EFI_STATUS UserDefaultsSave() {
  ByteWriter image;
  UINT32 rows = 0;
  image.LittleEndian32(rows);
  for (UINT32 index = 0; index < gSetupVariableList.size(); ++index) {
    if (!BelongsInSet(index)) continue;
    const SETUP_VARIABLE_RECORD& variable = gSetupVariableList[index];
    const Bytes value = VarCacheView(index);
    USER_DEFAULTS_ROW row{index, static_cast<UINT16>(value.size()), variable.VendorGuid, {}};
    CopyBytes(MutableBytesOf(row).subspan(offsetof(USER_DEFAULTS_ROW, Name)), ElementBytes(variable.Name));
    image.Write(row).Append(value);
    ++rows;
  }
  image.Patch(0, rows);
  return VariableWriteByIndex(SETUP_VAR_USER_DEFAULTS, image.View());
}

void UserDefaultsApply() {
  const PoolBuffer image = VarCacheGetCopy(SETUP_VAR_USER_DEFAULTS);
  if (image.empty()) return;
  ByteReader reader(image);
  for (UINT32 rows = reader.LittleEndian32(); rows > 0; --rows) {
    const auto row = reader.Read<USER_DEFAULTS_ROW>();
    const Bytes value = reader.Bytes(row.Size);
    if (reader.Overran()) break;
    const auto index = FindVariableOfRow(row);
    // What is never written is the machine's state, such as who is signed in, and no setting to go back to.
    if (!index || (gSetupVariableList[*index].Flags & kVariableNeverWritten)) continue;
    (void)VarCacheCopyIn(gVarCacheCurrent, *index, 0, value);
  }
  HookInvoke(HOOK_USER_DEFAULTS_LOADED);
  gResetPending = true;
}
