#include "gui/pages/model/main_pages.h"

#include "base/text.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/variable_cache.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/toolkit/page_layer.h"

PAGE_ITEM_NODE* gSkinNode;
PAGE_ITEM_NODE* gAdvancedPageRoot;
PAGE_ITEM_NODE* gSyPageRoot;
PAGE_ITEM_NODE* gFanPageRoot;
PAGE_ITEM_NODE* gFavPopupRoot;
PAGE_ITEM_NODE* gStartPageRoot;
PAGE_ITEM_NODE* gBootPriorityPopupRoot;
PAGE_ITEM_NODE* gBootMenuPopupRoot;

PAGE_ITEM_NODE* gCurrentForm;
PAGE_ITEM_NODE* gAdvancedTabFocus;

namespace {

bool gLanguageChanged;

}  // namespace

bool SetupPageIsShown() { return gShownPage && (gShownPage == gAdvancedPageRoot || gShownPage == gSyPageRoot); }

void PageRefreshMainRoots() {
  for (PAGE_ITEM_NODE* root : {gAdvancedPageRoot, gSyPageRoot, gFanPageRoot, gFavPopupRoot}) {
    PageTreeRefreshValues(root);
  }
}

void PageRefreshMainPages() {
  for (PAGE_ITEM_NODE* root : {gStartPageRoot, gBootPriorityPopupRoot, gBootMenuPopupRoot}) PageTreeRefreshValues(root);
  PageRefreshMainRoots();
}

void PageShowCurrentTab() {
  PageShow(gCurrentPage, gCurrentPage == gAdvancedPageRoot ? gAdvancedTabFocus : gFocusDescriptor);
}

void PageAdoptLanguage() {
  const std::string language = AsciiTextIn(VarCacheView(SETUP_VAR_LANGUAGE));
  if (language.empty() || language == gStringLanguage) return;
  gStringLanguage = language;
  PageRefreshMainPages();
  gLanguageChanged = true;
}

void PageShowPending() {
  PageTreeReleaseFreed();
  if (std::exchange(gLanguageChanged, false) && gShownPage == gCurrentPage) PageShowCurrentTab();
}
