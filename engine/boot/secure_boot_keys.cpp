// Tells the secure-boot page where each key variable's content came from.
#include <algorithm>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "engine/boot/board_hooks.h"
#include "engine/boot/secure_boot_keys.h"
#include "engine/core/forms/records.h"
#include "engine/core/variables/variable_cache.h"
#include "platform/uefi/board_hooks.h"
#include "settings.h"

namespace {

using KeyState = SecureBootKeyState;

constexpr EFI_GUID EFI_IMAGE_SECURITY_DATABASE_GUID = Guid("D719B2CB-3D3A-4596-A3BC-DAD00E67656F");
constexpr EFI_GUID EFI_CERT_X509_GUID = Guid("A5C059A1-94E4-4AA7-87B5-AB155C2BF072");
constexpr EFI_GUID EFI_CERT_RSA2048_GUID = Guid("3C5766E8-269C-4E34-AA14-ED776E85B3B6");
constexpr EFI_GUID kSignatureTypes[] = {
    EFI_CERT_X509_GUID,
    EFI_CERT_RSA2048_GUID,
    Guid("3BD2A492-96C0-4079-B420-FCF98EF103ED"),  // X.509 by SHA-256
    Guid("7076876E-80C2-4EE6-AAD2-28B349A6865B"),  // X.509 by SHA-384
    Guid("446DBF63-2502-4CDA-BCFA-2465D2B0FE9D"),  // X.509 by SHA-512
    Guid("C1C41626-504C-4092-ACA9-41F936934328"),  // SHA-256
    Guid("E2B36190-879B-4A3D-AD8D-F2E7BBA32784"),  // RSA-2048 over SHA-256
    Guid("67F8444F-8743-48F1-A328-1EAAB8736080"),  // RSA-2048 over SHA-1
    Guid("452E8CED-DFFF-4B8C-AE01-5118862E682C"),  // external management
};

// Its signatures follow, each an owner's GUID and data.
struct EFI_SIGNATURE_LIST {
  EFI_GUID Type;
  UINT32 ListSize;
  UINT32 HeaderSize;
  UINT32 SignatureSize;
};
static_assert(sizeof(EFI_SIGNATURE_LIST) == 28);

// Nothing for a malformed variable.
std::optional<std::vector<Bytes>> SplitSignatureLists(Bytes variable) {
  constexpr UINTN kMaxSize = 0x20000;
  constexpr UINTN kMinListSize = sizeof(EFI_SIGNATURE_LIST) + sizeof(EFI_GUID) + 1;
  if (variable.size() > kMaxSize) return std::nullopt;
  std::vector<Bytes> lists;
  for (ByteReader reader(variable); !reader.AtEnd();) {
    const auto list = ReadAt<EFI_SIGNATURE_LIST>(variable, reader.Position());
    lists.push_back(reader.Bytes(list.ListSize));
    if (reader.Overran() || std::ranges::count(kSignatureTypes, list.Type) == 0 || list.ListSize < kMinListSize ||
        list.HeaderSize != 0 || list.SignatureSize == 0) {
      return std::nullopt;
    }
  }
  return lists;
}

bool BeginsWithTestKey(Bytes bytes) {
  ByteReader reader(bytes);
  const auto list = reader.Read<EFI_SIGNATURE_LIST>();
  ByteReader signature(reader.Bytes(list.SignatureSize));
  signature.Skip(sizeof(EFI_GUID));
  const Bytes key = signature.Rest();
  auto* hash = LocateProtocol<BOARD_HASH_PROTOCOL>();
  if (!hash || key.empty() || (list.Type != EFI_CERT_X509_GUID && list.Type != EFI_CERT_RSA2048_GUID)) return false;

  const UINT8* data = key.data();
  const UINTN size = key.size();
  UINT8 digest[32] = {};
  if (EFI_ERROR(hash->Hash(hash, &BOARD_HASH_PROTOCOL::kSha256, 1, &data, &size, digest))) return false;
  std::u16string fingerprint;
  for (const UINT8 byte : digest) fingerprint += FormatWideString(u"%02X", byte);
  return fingerprint == kTestPlatformKeyFingerprint || fingerprint == kTestExchangeKeyFingerprint;
}

std::optional<KeyState> ReadKeyState(const std::u16string& name, const EFI_GUID& guid) {
  const PoolBuffer stored = ReadVariableToPool(name.c_str(), guid);
  if (stored.empty()) return KeyState::Absent;
  const auto lists = SplitSignatureLists(stored);
  if (!lists) return std::nullopt;
  if (std::ranges::any_of(*lists, BeginsWithTestKey)) return KeyState::TestKey;

  const PoolBuffer factory = ReadVariableToPool((name + u"Default").c_str(), EFI_GLOBAL_VARIABLE);
  const auto beginsFactoryKeys = [&](Bytes list) {
    return SameBytes(ByteReader(Bytes(list.data(), stored.end())).Bytes(factory.size()), factory);
  };
  if (factory.empty() || std::ranges::none_of(*lists, beginsFactoryKeys)) return KeyState::Custom;
  return stored.size() > factory.size() ? KeyState::DefaultAndMore : KeyState::Default;
}

// Lets the forms see what a variable holds now.
void HiiPushBrowserData(const CHAR16* name, const EFI_GUID& guid) {
  if (const auto index = VariableFind(name, guid)) {
    // These are read-only states of this boot; a variable that cannot be read leaves the forms what they had.
    Ignore(VarCacheCopyIn(gVarCacheCurrent, *index, 0, ReadVariableToPool(name, guid)));
  }
}

void BoardPublishSecureBootState() {
  HiiPushBrowserData(u"SecureVarPresent", SetupFormSetGuid);
  for (const CHAR16* name : {u"SetupMode", u"SecureBoot", u"VendorKeys", u"AuditMode", u"DeployedMode"}) {
    HiiPushBrowserData(name, EFI_GLOBAL_VARIABLE);
  }
}

}  // namespace

void BoardSecureBootKeyCheck() {
  static constexpr struct {
    const CHAR16* Name;
    EFI_GUID Guid;
    KeyState SECURE_VAR_PRESENT::*State;
  } kKeyVariables[] = {
      {u"dbx", EFI_IMAGE_SECURITY_DATABASE_GUID, &SECURE_VAR_PRESENT::Dbx},
      {u"dbt", EFI_IMAGE_SECURITY_DATABASE_GUID, &SECURE_VAR_PRESENT::Dbt},
      {u"dbr", EFI_IMAGE_SECURITY_DATABASE_GUID, &SECURE_VAR_PRESENT::Dbr},
      {u"db", EFI_IMAGE_SECURITY_DATABASE_GUID, &SECURE_VAR_PRESENT::Db},
      {u"KEK", EFI_GLOBAL_VARIABLE, &SECURE_VAR_PRESENT::Kek},
      {u"PK", EFI_GLOBAL_VARIABLE, &SECURE_VAR_PRESENT::Pk},
  };
  SECURE_VAR_PRESENT present{};
  for (const auto& key : kKeyVariables) {
    const auto state = ReadKeyState(key.Name, key.Guid);
    if (!state) return;
    present.*key.State = *state;
  }
  WriteMarker(u"SecureVarPresent", SetupFormSetGuid, kVolatileBoot, BytesOf(present));
  BoardPublishSecureBootState();
}
