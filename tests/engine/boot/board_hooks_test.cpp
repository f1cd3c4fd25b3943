#include "engine/boot/board_hooks.h"

#include <numeric>

#include "engine/boot/boot_launch.h"
#include "engine/core/forms/setup_data_image.h"
#include "engine/core/hooks.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/save.h"
#include "engine/core/variables/variable_cache.h"
#include "platform/uefi/acpi.h"
#include "platform/uefi/board_hooks.h"
#include "platform/uefi/setup_access.h"
#include "settings.h"
#include "tests/engine/boot/boot_machine.h"

namespace {

TEST(BoardHooks, ASaveSettlesCsmSupport) {
  const struct {
    UINT8 Choice, SecureBoot;
    bool Forced;
    UINT8 Support;
  } cases[] = {{0, 1, false, kCsmDisabled},
               {0, 1, true, kCsmEnabled},
               {0, 0, false, kCsmEnabled},
               {kCsmDisabled, 0, true, kCsmDisabled}};
  for (const auto& test : cases) {
    BootMachine machine;
    machine.ChangeSetup([&](auto& setup) { setup.CsmChoice = test.Choice, setup.CsmSupport = kCsmDisabled; });
    machine.Variables().Set(u"SecureBootSetup", SetupFormSetGuid, BytesOf(test.SecureBoot));
    machine.SetWords(u"DefaultBootOrder", {1}, kDefaultBootOrderGuid);
    if (test.Forced) machine.SetWords(u"ForceCsmEnable", {1}, kBoardSetupGuid);
    machine.Enumerate();
    HookInvoke(HOOK_SETUP_ENTERED);
    EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS);
    EXPECT_EQ(machine.Variables().Read<BOARD_SETUP_DATA>(u"Setup").CsmSupport, test.Support);
    EXPECT_EQ(machine.StoredWords(u"DefaultBootOrder").empty(), test.Support == kCsmEnabled);
    EXPECT_EQ(machine.Variables().Read<UINT32>(u"SetUpdateCountVar"), 1U);
  }
}

TEST(SetupAccess, HandsOutTheCacheItself) {
  BootMachine machine;
  machine.Enumerate();
  SetupAccessInstall();
  const auto* access = LocateProtocol<SETUP_ACCESS_PROTOCOL>();
  void* buffer = nullptr;
  UINTN size = 0;
  EXPECT_EQ(access->FindVariable(u"SETUP", &kBoardSetupGuid, &buffer, &size), EFI_NOT_FOUND);
  ASSERT_EQ(access->FindVariable(u"Setup", &kBoardSetupGuid, &buffer, &size), EFI_SUCCESS);
  static_cast<UINT8*>(buffer)[1] = 77;
  EXPECT_EQ(VarCacheView(SETUP_VAR_BOARD)[1], 77);

  SETUP_ACCESS_TABLES tables{};
  ASSERT_EQ(access->GetVariableTables(&tables), EFI_SUCCESS);
  EXPECT_EQ(tables.Values[SETUP_VAR_BOARD].Buffer, buffer);
  const auto* list = static_cast<const UINT8*>(tables.VariableList);
  const UINT32 offset = reinterpret_cast<const UINT32*>(list)[1 + SETUP_VAR_BOOT_ORDER];
  EXPECT_EQ(std::u16string(reinterpret_cast<const IMAGE_VARIABLE*>(list + offset)->Name), u"BootOrder");
}

// Such a value is read into whole pages, which the driver copies into the pool buffer that the program frees.
TEST(SetupAccess, HandsALargeValueToAProgramWholeInPool) {
  BootMachine machine;
  machine.Enumerate();
  SetupAccessInstall();
  Words order(40'000);
  std::iota(order.begin(), order.end(), UINT16{1});
  machine.SetWords(u"BootOrder", order);
  const UINTN blocks = machine.Pool().BlocksInUse();
  UINTN size = 0;
  auto* value = static_cast<UINT8*>(LocateProtocol<SETUP_ACCESS_PROTOCOL>()->ReadVariable(SETUP_VAR_BOOT_ORDER, &size));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(WordsOf({value, size}), order);
  FreePool(value);
  EXPECT_EQ(machine.Pool().BlocksInUse(), blocks);
}

std::vector<UINT8> Certificates(std::string_view marks, UINT32 signatureSize = 20) {
  ByteWriter lists;
  for (const char mark : marks) {
    lists.Write(Guid("A5C059A1-94E4-4AA7-87B5-AB155C2BF072")).LittleEndian32(48).LittleEndian32(0);
    lists.LittleEndian32(signatureSize).Fill(16).Fill(4, mark);
  }
  return lists.Take();
}

TEST(BoardHooks, TellWhereTheSecureBootKeysCameFrom) {
  constexpr EFI_GUID kDatabase = Guid("D719B2CB-3D3A-4596-A3BC-DAD00E67656F");
  BootMachine machine;
  machine.Enumerate();
  Provide(BOARD_HASH_PROTOCOL{
      [](BOARD_HASH_PROTOCOL*, const EFI_GUID*, UINTN, const UINT8** data, const UINTN*, UINT8* digest) EFIAPI {
        for (UINTN i = 0; **data == 'T' && i < 32; ++i) {
          digest[i] = std::stoi(Narrow(kTestPlatformKeyFingerprint.substr(2 * i, 2)), nullptr, 16);
        }
        return EFI_SUCCESS;
      }});
  auto& variables = machine.Variables();
  for (const CHAR16* name : {u"dbtDefault", u"dbrDefault", u"dbDefault"})
    variables.Set(name, EFI_GLOBAL_VARIABLE, Certificates("f"));
  variables.Set(u"dbt", kDatabase, Certificates("x"));
  variables.Set(u"dbr", kDatabase, Certificates("f"));
  variables.Set(u"db", kDatabase, Certificates("xf"));
  variables.Set(u"PK", EFI_GLOBAL_VARIABLE, Certificates("xT"));

  variables.Set(u"KEK", EFI_GLOBAL_VARIABLE, Certificates("x", 0));
  BoardSecureBootKeyCheck();
  EXPECT_FALSE(variables.Find(u"SecureVarPresent"));
  variables.Set(u"KEK", EFI_GLOBAL_VARIABLE, Certificates("T", 9999));
  BoardSecureBootKeyCheck();
  EXPECT_THAT(variables.Data(u"SecureVarPresent"), ElementsAre(0, 1, 2, 3, 1, 4));
}

TEST(BoardHooks, DefaultsTakeTheTpmDriversSettings) {
  BootMachine machine;
  machine.Enumerate();
  auto& tpm = Provide(BOARD_TPM_CONFIG_PROTOCOL{.ActiveBanks = 0x16});
  std::iota(&tpm.Presence, &tpm.DeviceType + 1, 100);
  machine.Variables().Set(u"PCRBitmap", Guid("70FFF0FF-A543-45B9-8BE3-1BDB90412080"), BytesOf(UINT8{0x13}));
  BoardTpmSettingsCopy();
  const auto setup = VarCacheView(SETUP_VAR_BOARD);
  EXPECT_THAT(std::vector(&setup[9], &setup[21]), ElementsAre(104, 109, 110, 111, 0, 112, 113, 108, 103, 0, 114, 119));
  EXPECT_THAT(std::vector(&setup[28], &setup[38]), ElementsAre(1, 2, 0, 0, 16, 0, 2, 4, 0, 1));
}

TEST(BoardHooks, ALegacyBootLosesTheRsdpCopyOfAnEarlierUefiAttempt) {
  static constexpr UINT64 kCopy = 0xF0000;
  BootMachine machine;
  machine.ChangeSetup([](auto& setup) { setup.CsmSupport = kCsmEnabled; });
  machine.Enumerate();
  UINT8 rsdp[36] = {};
  ASSERT_EQ(gBootServices->InstallConfigurationTable(&EFI_ACPI_20_TABLE_GUID, rsdp), EFI_SUCCESS);
  Provide(BOARD_LEGACY_TABLE_PROTOCOL{.Place = [](const void*, UINTN, UINTN, void** address) EFIAPI {
    if (address) *address = reinterpret_cast<void*>(kCopy);
    return EFI_SUCCESS;
  }});
  MmioWrite<UINT16>(kCopy + 35, 0xAAAA);
  HookInvoke(HOOK_BEFORE_EFI_BOOT);
  HookInvoke(HOOK_BEFORE_LEGACY_BOOT);
  EXPECT_EQ(MmioRead<UINT16>(kCopy + 35), 0xAA00);
}

TEST(BoardHooks, TheBoardsOwnLoaderRunsFromFixedDisksThatCanLoadIt) {
  constexpr CHAR16 kLoader[] = u"\\EFI\\Care\\Boot\\bootmgfw.efi";
  BootMachine machine;
  machine.Disk.Put(kLoader, BytesOf("no image"));
  machine.AttachUsbStick().Put(kLoader, machine.Images().Define("removable"));
  machine.AttachDisk(host::SataPortPath(0)).Put(kLoader, machine.Images().Define("fixed"));
  machine.Enumerate();
  Provide(BOARD_OS_LOADER_PROTOCOL{.LaunchWanted = []() EFIAPI -> BOOLEAN { return true; },
                                   .GetLoader =
                                       [](BOARD_OS_LOADER_RECORD* record) EFIAPI {
                                         *record = {1, u"Care"};
                                       }});
  BoardOsLoaderLaunch();
  EXPECT_THAT(machine.Started(), ElementsAre("fixed"));
  EXPECT_EQ(machine.Announced(gImageStartSignalGuid), 1U);
  EXPECT_EQ(machine.Disk.OpenFiles(), 0U);
}

TEST(BoardHooks, APendingResetRequestIsServedAtTheLogo) {
  BootMachine machine;
  const auto& request = Provide(BOARD_RESET_REQUEST_PROTOCOL{.Pending = true});
  machine.PowerOn();
  EXPECT_EQ(machine.Resets(), 1);
  EXPECT_FALSE(request.Pending);
}

}  // namespace
