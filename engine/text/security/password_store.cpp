#include "engine/text/security/password_store.h"

#include <algorithm>

#include "base/text.h"
#include "engine/core/forms/questions.h"
#include "engine/core/hooks.h"
#include "engine/core/variables/variable_cache.h"
#include "engine/text/security/hdd_security_page.h"
#include "platform/uefi/services.h"
#include "settings.h"

// With a smaller constant the first character could encode to 0, and a set password would read as unset.
static_assert(kPasswordEncodingConstant > u'~');

namespace {

constexpr UINTN kFieldSize = kPasswordLength * sizeof(CHAR16);

Bytes FieldOf(const SETUP_PASSWORD_DATA& data, PASSWORD_INSTALLED_MASK which) {
  return BytesOf(data).subspan(which == PASSWORD_USER ? offsetof(SETUP_PASSWORD_DATA, UserPassword)
                                                      : offsetof(SETUP_PASSWORD_DATA, AdministratorPassword),
                               kFieldSize);
}

bool IsSet(Bytes field) {
  return std::ranges::any_of(field, [](UINT8 byte) { return byte != 0; });
}

SecretText StoredForm(const SETUP_CONTROL_RECORD& question, std::u16string_view text) {
  if (ControlIsEncodedPassword(question)) return PasswordDuplicateEncoded(text, question.Width);
  return SecretText(question.Width / sizeof(CHAR16), text);
}

SecretText CachedValue(const SETUP_CONTROL_RECORD& question) {
  SecretText value(question.Width / sizeof(CHAR16));
  Ignore(VarCacheReadField(question.Variable, question.Offset, value.Field().size(), value.Data()));
  return value;
}

}  // namespace

void PasswordUpperCase(std::span<CHAR16> text) { std::ranges::transform(text, text.begin(), ToUpper); }

void PasswordEncodeDefault(void* buffer, UINTN size) {
  UINT16 key = 0;
  for (CHAR16& character : std::span(static_cast<CHAR16*>(buffer), size / sizeof(CHAR16))) {
    key += kPasswordEncodingConstant;
    character = ToUpper(character) ^ key;
  }
}

SecretText PasswordDuplicateEncoded(std::u16string_view text, UINTN size) {
  SecretText field(size / sizeof(CHAR16), text);
  if (!text.empty())
    HookInvokeWithArgs(HOOK_ENCODE_PASSWORD, PasswordEncodeDefault, field.Data(), field.Field().size());
  return field;
}

// Allocates nothing, so that a lack of memory cannot open the gates.
std::optional<SETUP_PASSWORD_DATA> PasswordReadVariable() {
  SETUP_PASSWORD_DATA data{};
  UINTN size = sizeof(data);
  if (const Bytes cached = VarCacheView(SETUP_VAR_PASSWORDS); cached.size() == size) {
    CopyBytes(MutableBytesOf(data), cached);
    return data;
  }
  const EFI_STATUS status = gRuntimeServices->GetVariable(kPasswordDataName, &kPasswordDataGuid, nullptr, &size, &data);
  if (EFI_ERROR(status) || size != sizeof(data)) return std::nullopt;
  return data;
}

PASSWORD_INSTALLED_MASK PasswordGetInstalled() {
  const auto data = PasswordReadVariable();
  const auto bit = [&](PASSWORD_INSTALLED_MASK which) { return data && IsSet(FieldOf(*data, which)) ? which : 0; };
  return static_cast<PASSWORD_INSTALLED_MASK>(bit(PASSWORD_USER) | bit(PASSWORD_ADMINISTRATOR));
}

PASSWORD_INSTALLED_MASK PasswordIdentify(std::u16string_view text) {
  const auto data = PasswordReadVariable();
  if (!data || text.empty()) return PASSWORD_NONE;
  const SecretText encoded = PasswordDuplicateEncoded(text, kFieldSize);
  // Factory tools may store a password upper-cased but not encoded.
  SecretText plain(kPasswordLength, text);
  PasswordUpperCase({plain.Data(), plain.Capacity()});
  for (const PASSWORD_INSTALLED_MASK which : {PASSWORD_ADMINISTRATOR, PASSWORD_USER}) {
    const Bytes field = FieldOf(*data, which);
    if (IsSet(field) && (SameBytes(field, encoded.Field()) || SameBytes(field, plain.Field()))) return which;
  }
  return PASSWORD_NONE;
}

bool PasswordControlIsSet(const SETUP_CONTROL_RECORD& question) { return !CachedValue(question).View().empty(); }

bool PasswordControlMatches(const SETUP_CONTROL_RECORD& question, std::u16string_view text) {
  if (question.Variable == SETUP_VAR_HDD_SECURITY) return !EFI_ERROR(HddPasswordCheck(question, text, /*verify=*/true));
  return SameBytes(CachedValue(question).Field(), StoredForm(question, text).Field());
}

EFI_STATUS PasswordControlStore(const SETUP_CONTROL_RECORD& question, std::u16string_view text) {
  if (question.Variable == SETUP_VAR_HDD_SECURITY) return HddPasswordSet(question, text);
  const SecretText stored = StoredForm(question, text);
  return VarCacheWriteField(question.Variable, question.Offset, stored.Field().size(), stored.Field().data());
}
