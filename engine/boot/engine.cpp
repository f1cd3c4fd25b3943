#include "engine/boot/engine.h"

#include "base/protocols.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/console_arrival.h"
#include "engine/boot/form_browser.h"
#include "engine/boot/post_hooks.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/setup_data.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/glyph_widths.h"
#include "engine/core/hii_strings.h"
#include "engine/core/hooks.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/field_log.h"
#include "engine/core/variables/variable_cache.h"
#include "engine/text/application/application.h"
#include "engine/text/screen/screen.h"
#include "platform/runtime/start.h"
#include "platform/uefi/console.h"
#include "resources/strings.h"

EFI_HANDLE gDriverImageHandle;
EFI_HANDLE gPostUiHandle;

namespace {

EFI_FORM_BROWSER2_PROTOCOL* gDisplacedBrowser;

// Without its strings the engine can still boot the machine.
void RegisterStrings() {
  const auto* strings = HandleProtocol<EFI_HII_PACKAGE_LIST_PROTOCOL>(gDriverImageHandle);
  if (strings != nullptr) Ignore(gHiiDatabase->NewPackageList(gHiiDatabase, strings, nullptr, &gSetupHiiHandle));
}

EFI_STATUS LoadSetupData() {
  RETURN_IF_ERROR(SetupDataLoad(gDriverImageHandle));
  SetupDataIndex();
  gScreenStrings.Title = kStrSetupTitle;
  gScreenStrings.VersionLine = kStrVersionLine;
  return VarCacheLoadAll();
}

EFI_STATUS PublishProtocols() {
  RETURN_IF_ERROR(InstallProtocol(gPostUiHandle, gPostUi));
  gDisplacedBrowser = FormBrowserRemoveExisting();
  Ignore(InstallProtocol(gPostUiHandle, gFormBrowser));
  Ignore(InstallProtocol(gPostUiHandle, gSetupScreenInfo));
  return EFI_SUCCESS;
}

EFI_STATUS StartEngine() {
  RETURN_IF_ERROR(HiiLocateProtocols());
  RegisterStrings();
  RETURN_IF_ERROR(ScreenBufferAllocate());
  RETURN_IF_ERROR(LoadSetupData());
  HookInvoke(HOOK_DRIVER_ENTRY);
  gBootPhase = BootPhase::Started;
  RETURN_IF_ERROR(PublishProtocols());
  return ConsoleNotifyRegister();
}

// The firmware unloads an image whose entry failed, so nothing may be left pointing into it.
void WithdrawEngine() {
  if (gPostUiHandle != nullptr) {
    Ignore(UninstallProtocol(gPostUiHandle, gSetupScreenInfo));
    Ignore(UninstallProtocol(gPostUiHandle, gFormBrowser));
    Ignore(UninstallProtocol(std::exchange(gPostUiHandle, nullptr), gPostUi));
  }
  if (gDisplacedBrowser != nullptr) Ignore(InstallProtocol(*gDisplacedBrowser));
  PostHotKeyServiceUninstall();
  ScreenBufferFree();
  if (gSetupHiiHandle != nullptr)
    Ignore(gHiiDatabase->RemovePackageList(gHiiDatabase, std::exchange(gSetupHiiHandle, nullptr)));
}

void ResetConsole() {
  auto* console = gSystemTable->ConOut;
  if (console == nullptr) return;
  Ignore(console->Reset(console, false));
  Ignore(console->ClearScreen(console));
  Ignore(console->EnableCursor(console, false));
}

}  // namespace

EFI_STATUS EFIAPI SetupEngineEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system) {
  RuntimeAttach(system);
  gDriverImageHandle = image;
  const EFI_STATUS status = StartEngine();
  if (!EFI_ERROR(status)) return status;
  Ignore(SetupEngineShutdown(status));
  WithdrawEngine();
  return status;
}

EFI_STATUS SetupEngineShutdown(EFI_STATUS status) {
  TuiApplicationShutdown();
  RefreshEventsClose();
  SetupInvokeAllCallbacks(CallbackRequest::FormClose);
  gVarCacheCurrent = VariableCache();
  FormBrowserForgetStores();
  VarCacheNoteAnyChange();
  SetupDatabaseRestoreImage();
  GlyphWidthCacheFree();
  ResetConsole();
  return status;
}
