#include "board/platform_variables.h"

#include "base/event.h"
#include "base/variables.h"
#include "board/trace.h"

namespace board {
namespace {

constexpr char kLanguages[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
constexpr char kFirstLanguage[] = "en-US";

EFI_RUNTIME_SERVICES gFirmware;
Event gHandOver;
bool gSubstitutes = false;

// The firmware locks three of these, and at each start resets a "PlatformLang" that is none of its own languages.
const EFI_GUID* StoredUnder(std::u16string_view name, const EFI_GUID* guid) {
  if (!gSubstitutes) return guid;
  const bool kept = name == u"PlatformLang" || name == u"PlatformLangCodes" || name == u"OsIndicationsSupported" ||
                    name == u"BootOptionSupport";
  return kept && *guid == EFI_GLOBAL_VARIABLE ? &kSubstituteGuid : guid;
}

EFI_STATUS EFIAPI GetVariable(const CHAR16* name, const EFI_GUID* guid, UINT32* attributes, UINTN* size, void* data) {
  return gFirmware.GetVariable(name, StoredUnder(name, guid), attributes, size, data);
}

EFI_STATUS EFIAPI SetVariable(const CHAR16* name, const EFI_GUID* guid, UINT32 attributes, UINTN size,
                              const void* data) {
  // A test that powers the board off or resets it waits for the second line, rather than cut a flash write short. A
  // volatile variable never reaches the flash.
  const bool reachesFlash = (attributes & EFI_VARIABLE_NON_VOLATILE) != 0 || size == 0;
  if (reachesFlash) Trace(u"variable %s writing", name);
  const EFI_STATUS status = gFirmware.SetVariable(name, StoredUnder(name, guid), attributes, size, data);
  if (reachesFlash) Trace(u"variable %s written: %r", name, status);
  return status;
}

// The board's code is gone once an operating system runs, so the table is put back before that.
EFI_STATUS Interpose() {
  gFirmware = *gRuntimeServices;
  RETURN_IF_ERROR(gHandOver.JoinGroup(EFI_EVENT_GROUP_EXIT_BOOT_SERVICES, [] { *gRuntimeServices = gFirmware; }));
  gRuntimeServices->GetVariable = GetVariable;
  gRuntimeServices->SetVariable = SetVariable;
  return EFI_SUCCESS;
}

EFI_STATUS WriteIfAbsent(const CHAR16* name, UINT32 attributes, Bytes data) {
  return ReadVariableToPool(name, EFI_GLOBAL_VARIABLE) ? EFI_SUCCESS
                                                       : WriteVariable(name, EFI_GLOBAL_VARIABLE, attributes, data);
}

}  // namespace

EFI_STATUS ServePlatformVariables() {
  RETURN_IF_ERROR(Interpose());
  UINT32 attributes = 0;
  const PoolBuffer codes = ReadVariableToPool(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, &attributes);
  gSubstitutes = codes && EFI_ERROR(WriteVariable(u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, attributes, codes));
  // Each start writes them again while they are absent.
  Ignore(WriteIfAbsent(u"PlatformLangCodes", kVolatileRuntime, BytesOf(kLanguages)));
  Ignore(WriteIfAbsent(u"PlatformLang", kStoredRuntime, BytesOf(kFirstLanguage)));
  return EFI_SUCCESS;
}

}  // namespace board
