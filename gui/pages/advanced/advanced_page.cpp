#include "gui/pages/advanced/advanced_page.h"

#include "gui/pages/advanced/change_review.h"
#include "gui/pages/advanced/form_pages.h"
#include "gui/pages/advanced/monitor_panel.h"
#include "gui/pages/advanced/tabs.h"
#include "gui/pages/board/favourites.h"
#include "gui/pages/easy/easy_page.h"
#include "gui/pages/easy/fan_page.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/function_keys.h"
#include "gui/pages/live_refresh.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/page_bars.h"
#include "gui/toolkit/widgets/page_container.h"
#include "resources/images.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

constexpr auto kRoot = Style(kFullScreen, ATTR_FOCUS_WRAP_MODE(FOCUS_WRAP_TAB));
constexpr auto kSetupArea = Style(At(0, 81), Size(837, 607));
constexpr auto kHelpIcon = Style(At(11, 510), Size(26, 26), Picture(kImageHelp));
constexpr auto kFavouritesButton = Style(kBarButton, Icon(kImageFavourite, kImageFavouriteLit));
constexpr auto kFanButton = Style(kBarButton, Icon(kImageFanControl, kImageFanControlLit));
constexpr auto kHotKeysButton = Style(kBarButton, Icon(kImageKeyboard, kImageKeyboardLit));
constexpr auto kLastModifiedButton = Style(kBarButton, Icon(kImageHistory, kImageHistoryLit));
constexpr auto kSyModeButton = Style(kBarButton, Icon(kImageModeSwitch, kImageModeSwitchLit));

// Their lists are expanded early: that is what hangs other drivers' forms into the menus.
constexpr UINT16 gPrebuiltFormIds[] = {kFirstFormId,   kTuningFormId, kAdvancedFormId, kFavouritesFormId,
                                       kMonitorFormId, kBootFormId,   kToolsFormId,    kExitFormId};

Item Layout() {
  return Screen(
      kRoot,
      {
          Backdrop(kImageAdvancedPanels, kStrAdvancedMode),
          // The forms come before the tabs, so that the focus coming from the bars stays on the open one.
          Widget(WIDGET_TYPE_SETUP_PAGE_CONTAINER, kSetupArea, {FormArea(), TabBar(), Image(kHelpIcon), HelpLine()}),
          TopBar({
              WithTooltip(BarButton(kFavouritesButton, kStrFavoritesButton, FavHotKeyF3), kStrFavoritesTip),
              WithTooltip(BarButton(kFanButton, kStrFanControlButton, FanPageBuild), kStrFanControlTip),
              WithTooltip(BarButton(kHotKeysButton, kStrHotKeysButton, HelpHotKeyF1), kStrHotKeysTip, AtEdge::MoveIn),
          }),
          BottomBar({
              BarButton(kLastModifiedButton, kStrLastModifiedButton, LastModifiedOnActivate),
              BarButton(kSyModeButton, kStrSyModeButton, SyPageRefresh),
          }),
          MonitorPanel(),
          FaqPanel(),
      });
}

}  // namespace

void AdvancedPageBuild() {
  gFavFormMode = gSubPageBackPending = false;
  gSubPageDepth = 0;
  PageTreeBuild(gAdvancedPageRoot, Layout().OnCancel(PageGoBack).OnTimer(PageRefreshLiveQuestions));
  for (const UINT16 formId : gPrebuiltFormIds) {
    if (const SETUP_PAGE_RECORD* page = SetupPageFindByFormId(formId))
      AdvancedPageBuildForms(page->Index, page->Index + 1);
  }
  AdvancedPageBuildTabs();
}

void AdvancedPageShowForm(SETUP_PAGE_RECORD& page) {
  // A tab takes the focus as the page appears, and its form would be built and filled only to give way to this one.
  TabsOpenNoFormWhile([] { PageMakeCurrent(gAdvancedPageRoot); });
  PageSelectForm(page);
}

void ModeSwitchHotKeyF7() {
  if (SetupPageIsShown()) gShownPage == gAdvancedPageRoot ? SyPageRefresh() : SyPageLeave();
}
