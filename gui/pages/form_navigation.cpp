#include "gui/pages/form_navigation.h"

#include <algorithm>

#include "base/format.h"
#include "engine/boot/boot_flow.h"
#include "engine/core/hii_strings.h"
#include "engine/text/security/hdd_security_page.h"
#include "gui/pages/advanced/advanced_page.h"
#include "gui/pages/advanced/tabs.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/popups/message_box.h"
#include "resources/strings.h"

bool gFavFormMode;
UINT8 gSubPageDepth;
bool gSubPageBackPending;

namespace {

// Its first form is shown only when the boot flow sends the user to a form.
constexpr EFI_GUID HiddenFormSetGuid = Guid("941BC855-BF7E-4FCB-882F-7AEAD15C9D47");

bool IsMainPage(const SETUP_PAGE_RECORD& page) {
  return page.FormId == kMainFormId && page.FormSetGuid() == SetupFormSetGuid;
}

SETUP_PAGE_RECORD* ParentOf(const SETUP_PAGE_RECORD& page) {
  SETUP_PAGE_RECORD* parent = page.Parent != 0 ? PageGetRecord(page.Parent) : nullptr;
  return parent && !IsMainPage(*parent) ? parent : nullptr;
}

}  // namespace

SETUP_PAGE_RECORD* SetupPageFindByFormId(UINT16 formId) { return PageFindByFormSet(SetupFormSetGuid, formId); }

bool PageCanBeShown(const SETUP_PAGE_RECORD& page) {
  if (page.FormSetGuid() == HiddenFormSetGuid && page.FormId == 1 && gSetupFirstPage == 0) return false;
  return page.Handle && !IsMainPage(page) && &page != SetupPageFindByFormId(kNeverShownFormId);
}

bool PageIsTopLevel(const SETUP_PAGE_RECORD& page) { return !ParentOf(page); }

bool PageHasTab(const SETUP_PAGE_RECORD& page) {
  return PageCanBeShown(page) && PageIsTopLevel(page) && !(page.Flags & kPageNotTopLevel);
}

std::vector<SETUP_PAGE_RECORD*> PagePath(SETUP_PAGE_RECORD& page) {
  std::vector<SETUP_PAGE_RECORD*> path;
  // Forms that link to each other can be each other's parents.
  for (SETUP_PAGE_RECORD* step = &page; step && std::ranges::count(path, step) == 0; step = ParentOf(*step)) {
    path.insert(path.begin(), step);
  }
  return path;
}

std::u16string PageTitleText(const SETUP_PAGE_RECORD& page) {
  return page.Handle && page.Title != kNoString ? GetHiiString(page.Handle, page.Title) : u"";
}

namespace {

// One page shows each drive in turn: its title says which.
std::u16string PageHeadingText(const SETUP_PAGE_RECORD& page) {
  const std::optional<std::u16string> drive = HddSecurityPageDriveName(page);
  return drive ? FormatWideString(GetHiiString(kStrNamedFor), PageTitleText(page), *drive) : PageTitleText(page);
}

}  // namespace

std::u16string PagePathText(SETUP_PAGE_RECORD& page) {
  std::vector<SETUP_PAGE_RECORD*> path = PagePath(page);
  if (SETUP_PAGE_RECORD* favourites = gFavFormMode ? SetupPageFindByFormId(kFavouritesFormId) : nullptr) {
    path.erase(path.begin() + 1, path.end() - std::min<size_t>(gSubPageDepth, path.size() - 1));
    path.front() = favourites;
  }
  std::u16string text;
  for (const SETUP_PAGE_RECORD* step : path) text += PageHeadingText(*step) + u'\\';
  text.pop_back();
  return text;
}

void PageSelectForm(SETUP_PAGE_RECORD& page) {
  // A tab opens the page that it remembers, which is often this one: opening it again would fill every row twice.
  if (TabSelectByFormId(PagePath(page).front()->FormId) == &page) return TabRememberPage(page);
  AdvancedPageOpenForm(page.Index);
}

bool PageOpenParentForm() {
  if (!gCurrentForm) return false;
  const SETUP_PAGE_RECORD* parent =
      gFavFormMode && gSubPageDepth == 1 ? SetupPageFindByFormId(kFavouritesFormId) : ParentOf(*gCurrentForm->Page);
  if (!parent || !parent->Handle) return false;
  gSubPageBackPending = true;
  AdvancedPageOpenForm(parent->Index);
  return true;
}

void PageGoBack() {
  if (!PageOpenParentForm()) ActionExitWithoutSaving();
}

EFI_STATUS FormExitRequest() {
  if (!gCurrentForm || !gCurrentForm->Page->Handle || PageOpenParentForm()) return EFI_UNSUPPORTED;
  ActionExitToStartPage();
  return EFI_SUCCESS;
}
