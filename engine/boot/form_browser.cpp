#include "engine/boot/form_browser.h"

#include "base/event.h"
#include "base/protocols.h"
#include "base/secret_bytes.h"
#include "base/text.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/post_logo.h"
#include "engine/core/console_strings.h"
#include "engine/core/forms/config_strings.h"
#include "engine/core/forms/driver_call.h"
#include "engine/core/forms/forms_package.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/hii_strings.h"
#include "engine/core/options/legacy_order.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/save.h"
#include "engine/text/screen/graphics_screen.h"
#include "engine/text/screen/post_screen.h"
#include "resources/strings.h"

std::vector<EFI_HII_HANDLE> gSendFormHandles;
const EFI_GUID* gSendFormFormSetGuid;

namespace {

EFI_STATUS RunSetupOn(std::span<const EFI_HII_HANDLE> handles) {
  if (!gConsoleControl) {
    PostScreenInitialize();
    PostShowLogo();
  }
  for (EFI_HII_HANDLE handle : handles) {
    if (handle && FormSetGetFormsPackage(handle)) gSendFormHandles.push_back(handle);
  }
  if (gSendFormHandles.empty()) return EFI_NOT_FOUND;
  if (gVarCacheCurrent.empty()) {
    VarCacheFreeSnapshot();
    RETURN_IF_ERROR(VarCacheLoadAll());
  }

  DropToApplicationTpl();
  if (auto* keyboard = gSystemTable->ConIn) Ignore(keyboard->Reset(keyboard, false));
  gPostHotKeyTimer.Close();
  const bool setupWasRequested = gEnterSetupRequest;
  const EFI_STATUS status = GraphicalSetupEnter();
  gEnterSetupRequest = setupWasRequested;
  return status;
}

EFI_STATUS EFIAPI SendForm(EFI_FORM_BROWSER2_PROTOCOL*, EFI_HII_HANDLE* handles, UINTN handleCount,
                           const EFI_GUID* formSet, UINT16, const void*, EFI_BROWSER_ACTION_REQUEST* request) {
  if (gTextSetupPage || gSetupActive) {
    UINT8 button = 0;
    Ignore(gPostUi.ShowMessageBox(GetPostBoxString(kStrSendFormUnsupported).c_str(),
                                  GetPostBoxString(kStrSendFormNested).c_str(), MessageBoxType::Ok, &button));
    return EFI_UNSUPPORTED;
  }
  gSendFormFormSetGuid = formSet;
  const EFI_STATUS status = handles && handleCount != 0 ? RunSetupOn({handles, handleCount}) : EFI_INVALID_PARAMETER;
  gSendFormFormSetGuid = nullptr;
  gSendFormHandles.clear();

  // Setup carries out a pending reset itself, so the caller is left with nothing to do.
  if (request) *request = EFI_BROWSER_ACTION_REQUEST_NONE;
  Ignore(FormSetFinishDynamicUpdate());
  VarCacheFreeSnapshot();
  return status;
}

bool IsBufferStore(const SETUP_VARIABLE_RECORD& variable) {
  return (variable.Flags & (kVariableEfiStore | kVariableNameValue | kVariableScratch)) == 0;
}

// Several drivers may have a varstore of one name; the one that is being called has the first claim.
std::optional<UINT32> FindBufferVarStore(const EFI_GUID& guid, const CHAR16* name) {
  std::optional<UINT32> found;
  for (UINT32 index = 0; name && index < gSetupVariableList.size(); ++index) {
    const SETUP_VARIABLE_RECORD& variable = gSetupVariableList[index];
    if (!IsBufferStore(variable) || variable.VendorGuid != guid || variable.Name != name) continue;
    found = index;
    if (gCallbackContext && variable.Handle == gCallbackContext->Handle) break;
  }
  return found;
}

// Without a GUID and a name, the storage of the form set that is being called back: the question's own, or the form
// set's buffer store when the question has none.
std::optional<UINT32> CallbackStore() {
  if (!gCallbackContext) return std::nullopt;
  const UINT32 own = gCallbackContext->Variable;
  if (own < gSetupVariableList.size() && !(gSetupVariableList[own].Flags & kVariableScratch)) return own;
  return VariableFindIf([](const SETUP_VARIABLE_RECORD& variable) {
    return variable.Handle == gCallbackContext->Handle && IsBufferStore(variable);
  });
}

// The text of a store's bytes after its header, which depends on nothing else. A driver asks for it twice, for its size
// and then for the text, and again in the callback of each of its questions, and the firmware took as long to make it
// each time as setup takes to call the driver. Making the header for the request cost about as much again.
struct CONVERTED_STORE {
  UINT32 Variable = 0;
  SecretBytes Block;
  SecretBytes Answer;  // CHAR16s
};
CONVERTED_STORE gLastConverted;

EFI_STATUS ConvertStore(UINT32 index, Bytes block) {
  if (gLastConverted.Variable == index && SameBytes(gLastConverted.Block, block) && !gLastConverted.Answer.empty()) {
    return EFI_SUCCESS;
  }
  gLastConverted = {};
  const std::u16string header = ConfigHeaderBuild(gSetupVariableList[index]);
  if (header.empty()) return EFI_NOT_FOUND;
  const std::u16string request = header + ConfigOffsetWidth(0, block.size());
  CHAR16* converted = nullptr;
  const CHAR16* progress = nullptr;
  RETURN_IF_ERROR(gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, request.c_str(), block.data(), block.size(),
                                                   &converted, &progress));
  const PoolPtr<CHAR16> config(converted);
  std::u16string_view answer = TextOrEmpty(config.get());
  answer.remove_prefix(std::min(answer.size(), header.size() + 1));
  const Bytes answerBytes = ElementBytes(answer);
  gLastConverted = {index, SecretBytes(block.begin(), block.end()),
                    SecretBytes(answerBytes.begin(), answerBytes.end())};
  return EFI_SUCCESS;
}

EFI_STATUS BrowserCallbackRetrieve(UINT32 index, PoolBuffer value, UINTN& size, CHAR16* results) {
  if (!value.Resize(gSetupVariableList[index].Size)) return EFI_OUT_OF_RESOURCES;
  RETURN_IF_ERROR(ConvertStore(index, value.Span()));
  const std::u16string_view answer(reinterpret_cast<const CHAR16*>(gLastConverted.Answer.data()),
                                   gLastConverted.Answer.size() / sizeof(CHAR16));

  const UINTN needed = (answer.size() + 1) * sizeof(CHAR16);
  if (std::exchange(size, needed) < needed) return EFI_BUFFER_TOO_SMALL;
  StoreWideText({results, answer.size() + 1}, answer);
  return EFI_SUCCESS;
}

EFI_STATUS BrowserCallbackParseValue(UINT32 index, PoolBuffer value, const CHAR16* results) {
  if (!results) return EFI_INVALID_PARAMETER;
  if (index == SETUP_VAR_LEGACY_DEV_ORDER && !gCurrentLegacyGroup) return EFI_SUCCESS;
  if (!value.Resize(std::max<size_t>(value.size(), gSetupVariableList[index].Size))) return EFI_OUT_OF_RESOURCES;
  if (ConfigApplyBlocks(u"&" + std::u16string(results), 0, value) == 0) return EFI_INVALID_PARAMETER;
  return VarCacheWriteField(index, 0, value.size(), value.data());
}

EFI_STATUS EFIAPI BrowserCallback(EFI_FORM_BROWSER2_PROTOCOL*, UINTN* size, CHAR16* results, BOOLEAN retrieve,
                                  const EFI_GUID* guid, const CHAR16* name) {
  if (!gBrowserCallbackActive && !gDriverCallActive) return EFI_UNSUPPORTED;
  if (!size || (*size != 0 && !results)) return EFI_INVALID_PARAMETER;
  // A call that reaches no storage has done nothing, which the driver must not take for success.
  const std::optional<UINT32> index = guid ? FindBufferVarStore(*guid, name) : CallbackStore();
  if (!index) return EFI_NOT_FOUND;

  const SETUP_VARIABLE_RECORD& variable = gSetupVariableList[*index];
  if (variable.Flags & kVariableEfiStore) return EFI_INVALID_PARAMETER;
  PoolBuffer value = VarCacheGetCopy(*index);
  if (value.empty()) return EFI_NOT_FOUND;
  if (variable.Flags & kVariableNameValue) return EFI_UNSUPPORTED;
  return retrieve ? BrowserCallbackRetrieve(*index, std::move(value), *size, results)
                  : BrowserCallbackParseValue(*index, std::move(value), results);
}

}  // namespace

void FormBrowserForgetStores() { gLastConverted = {}; }

EFI_FORM_BROWSER2_PROTOCOL gFormBrowser{SendForm, BrowserCallback};

EFI_FORM_BROWSER2_PROTOCOL* FormBrowserRemoveExisting() {
  const auto handles = LocateHandles<EFI_FORM_BROWSER2_PROTOCOL>();
  auto* browser = handles.empty() ? nullptr : HandleProtocol<EFI_FORM_BROWSER2_PROTOCOL>(handles[0]);
  return browser && !EFI_ERROR(UninstallProtocol(handles[0], *browser)) ? browser : nullptr;
}
