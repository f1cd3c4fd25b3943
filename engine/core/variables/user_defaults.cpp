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

// The set itself, the boot orders, and what describes the machine as it is now.
constexpr UINT32 kLeftOut[] = {
    SETUP_VAR_USER_DEFAULTS,      SETUP_VAR_DRIVER_ENTRIES,      SETUP_VAR_HDD_SECURITY,
    SETUP_VAR_BOOT_ORDER,         SETUP_VAR_LEGACY_DEV_ORDER,    SETUP_VAR_BOOT_OPTION_COUNT,
    SETUP_VAR_BOOT_MENU_COUNT,    SETUP_VAR_LEGACY_GROUP_COUNT,  SETUP_VAR_LEGACY_GROUP_SIZE,
    SETUP_VAR_DYNAMIC_PAGE_COUNT, SETUP_VAR_DRIVER_OPTION_COUNT,
};

// What is never written, such as who is signed in, is no setting to go back to either.
bool BelongsInSet(UINT32 index) {
  return std::ranges::count(kLeftOut, index) == 0 && !(gSetupVariableList[index].Flags & kVariableNeverWritten);
}

// The set holds no password, and applying it changes none: that would take the place of knowing the present one.
class PasswordFields {
 public:
  PasswordFields() {
    ForEachControl([this](const SETUP_CONTROL_RECORD& control) {
      if (control.Kind == CONTROL_KIND_PASSWORD) mFields.push_back({control.Variable, control.Offset, control.Width});
    });
  }

  // Gives the passwords in a variable's `value` the bytes that they have in `source`, or else zeroes.
  void Replace(UINT32 variable, MutableBytes value, Bytes source) const {
    for (const Field& field : mFields) {
      if (field.Variable != variable) continue;
      const size_t end = std::min(field.Offset + field.Width, value.size());
      for (size_t at = field.Offset; at < end; ++at) value[at] = ReadAt<UINT8>(source, at);
    }
  }

 private:
  struct Field {
    UINT32 Variable;
    size_t Offset;
    size_t Width;
  };
  std::vector<Field> mFields{{SETUP_VAR_PASSWORDS, 0, kPasswordFieldsSize}};
};

// Other drivers' variables move when the hardware changes.
std::optional<UINT32> FindVariableOfRow(const USER_DEFAULTS_ROW& row) {
  const std::u16string name = WideTextIn(BytesOf(row).subspan(offsetof(USER_DEFAULTS_ROW, Name)));
  const EFI_GUID guid = row.VendorGuid;
  const auto isNamed = [&](const SETUP_VARIABLE_RECORD& variable) {
    return variable.VendorGuid == guid && variable.Name == name;
  };
  const UINT32 index = row.Index;
  if (index < gSetupVariableList.size() && isNamed(gSetupVariableList[index]) &&
      VarCacheView(index).size() == row.Size) {
    return index;
  }
  const auto moved =
      VariableFindIf([&](const auto& variable) { return variable.Size == row.Size && isNamed(variable); });
  // Laid over an order of another length, a row would name one option twice and drop another.
  return moved == SETUP_VAR_DRIVER_ORDER ? std::nullopt : moved;
}

}  // namespace

EFI_STATUS UserDefaultsSave() {
  const PasswordFields passwords;
  ByteWriter image;
  UINT32 rows = 0;
  image.LittleEndian32(rows);
  for (UINT32 index = 0; index < gSetupVariableList.size(); ++index) {
    // The whole set must fit in one variable, so it spends no room on rows that would restore nothing.
    const size_t size = VarCacheView(index).size();
    if (!BelongsInSet(index) || size == 0 || !std::in_range<UINT16>(size)) continue;
    const PoolBuffer value = VarCacheGetCopy(index);
    if (!value) return EFI_OUT_OF_RESOURCES;
    passwords.Replace(index, value, {});

    const SETUP_VARIABLE_RECORD& variable = gSetupVariableList[index];
    USER_DEFAULTS_ROW row{index, static_cast<UINT16>(size), variable.VendorGuid, {}};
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
  const PasswordFields passwords;
  ByteReader reader(image);
  for (UINT32 rows = reader.LittleEndian32(); rows > 0; --rows) {
    const auto row = reader.Read<USER_DEFAULTS_ROW>();
    reader.Skip(row.Size);
    if (reader.Overran()) break;
    const auto index = FindVariableOfRow(row);
    if (!index || !BelongsInSet(*index)) continue;
    const MutableBytes value = image.Span().first(reader.Position()).last(row.Size);
    passwords.Replace(*index, value, VarCacheView(*index));
    // Only a lack of memory refuses it, and the variable then keeps its values.
    Ignore(VarCacheCopyIn(gVarCacheCurrent, *index, 0, value));
  }
  HookInvoke(HOOK_USER_DEFAULTS_LOADED);
  gResetPending = true;
}
