#include "gui/pages/graphical_start.h"

#include "engine/boot/boot_flow.h"
#include "engine/boot/engine.h"
#include "engine/boot/setup_access.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/hidden_forms.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/hii_strings.h"
#include "engine/core/hooks.h"
#include "engine/core/variables/board_setup.h"
#include "engine/core/variables/defaults.h"
#include "gui/pages/advanced/advanced_page.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/favourites.h"
#include "gui/pages/easy/easy_page.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/model/boot_order_edit.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/toolkit/overlay.h"

bool gSetupHideSmallImage;

namespace {

bool gSetupEnginePrepared;
std::string gEntryStringLanguage;

EFI_STATUS LoadForms() {
  RETURN_IF_ERROR(SetupDatabaseBuild());
  SetupInvokeAllCallbacks(CallbackRequest::FormOpen);
  EFI_STATUS status = DefaultsLoadBootOrders();
  if (!EFI_ERROR(status)) status = VarCacheLoadAll(&gVarCacheStdDefaults);
  if (!EFI_ERROR(status)) SetupInvokeAllCallbacks(CallbackRequest::Retrieve);
  VarCacheFreeSnapshot();
  return status;
}

EFI_STATUS PrepareEngine() {
  gEnterSetupRequest = false;
  GraphicalSetupPrepare();
  RETURN_IF_ERROR(LoadForms());
  GraphicalSetupKeepLanguage();
  HookInvoke(HOOK_PREPARE_SETUP_PAGES, SetupHideConfiguredForms);
  HookInvoke(HOOK_SETUP_ENTERED);
  // A volatile word for the drivers that watch the save, which writes it again.
  if (const auto saveFlag = VariableFindByVarStoreId(VARSTORE_ID_SAVE_FLAG)) Ignore(VarCacheWriteWord(*saveFlag, 0));
  return VarCacheClone(gVarCacheCurrent, gVarCacheAtEntry);
}

void BuildMainPages() {
  BoardInfoInit();
  SyPagePrepare();
  AdvancedPageBuild();
  FavLoad();
}

// Another driver's forms, shown on their own, have none of the board's.
SETUP_PAGE_RECORD* FirstPage() {
  SETUP_PAGE_RECORD* requested = PageGetRecord(gSetupFirstPage);
  if (requested && PageCanBeShown(*requested)) return requested;
  if (SETUP_PAGE_RECORD* first = SetupPageFindByFormId(kFirstFormId)) return first;
  SETUP_PAGE_RECORD* anyPage = nullptr;
  for (const auto& page : gSetupPageList) {
    if (PageHasTab(*page)) return page.get();
    if (PageCanBeShown(*page) && !anyPage) anyPage = page.get();
  }
  return anyPage;
}

bool StartsInEasyMode() {
  BOARD_SETUP_DATA setup{};
  CopyBytes(MutableBytesOf(setup), SetupAccessFindVariable(kBoardSetupName, kBoardSetupGuid));
  return setup.StartInEasyMode && SetupPageFindByFormId(kFirstFormId);
}

}  // namespace

EFI_STATUS GraphicalSetupStart() {
  BOARD_SETUP_DATA stored;
  gSetupHideSmallImage = !EFI_ERROR(BoardSetupRead(stored)) && stored.HideSmallImage;
  PageShow(gSkinNode);

  if (!gSetupEnginePrepared) {
    if (const EFI_STATUS status = PrepareEngine(); EFI_ERROR(status)) return SetupEngineShutdown(status);
    gSetupEnginePrepared = true;
    BuildMainPages();
  }

  SETUP_PAGE_RECORD* first = FirstPage();
  if (!first) return EFI_NOT_FOUND;
  AdvancedPageShowForm(*first);
  if (StartsInEasyMode()) SyPageRefresh();
  return EFI_SUCCESS;
}

void GraphicalSetupLeave() {
  OverlayHide();
  if (gStringLanguage == gEntryStringLanguage) return;
  gStringLanguage = gEntryStringLanguage;
  PageRefreshMainPages();
}

void GraphicalSetupKeepLanguage() { gEntryStringLanguage = gStringLanguage; }

void GraphicalSetupEnd() {
  BootOrderEditDrop();
  if (std::exchange(gSetupEnginePrepared, false)) Ignore(SetupEngineShutdown(EFI_SUCCESS));
}
