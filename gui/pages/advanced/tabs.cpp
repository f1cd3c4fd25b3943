#include "gui/pages/advanced/tabs.h"

#include "gui/pages/advanced/advanced_page.h"
#include "gui/pages/advanced/form_pages.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/model/form_navigation.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_tree.h"
#include "gui/toolkit/desktop.h"
#include "resources/images.h"

namespace {

using namespace item;
using namespace skin;

constexpr auto kTabBar = Style(At(33, 0), Size(790, 29), ATTR_LAYOUT_VALUE_6(30), ATTR_HIGHLIGHT_TRACKING(true));
constexpr auto kTab = Style(Size(120, 29), ATTR_BUTTON_WIDTH(180), ATTR_VALUE_AUTO_SIZE(true), Font(theme::kFontTitle),
                            Ink(theme::kTextMuted), HoverInk(theme::kText), FocusInk(theme::kText),
                            ATTR_SELECTED_TEXT_COLOR(theme::kText), ATTR_FOCUS_IMAGE_ID(kImageTabHighlight),
                            ATTR_HOVER_IMAGE_ID(kImageTabHighlight), ATTR_HOVER_FOCUS_IMAGE_ID(kImageTabHighlight),
                            ATTR_ACTIVATE_ON_FOCUS(true));

struct Tab {
  PAGE_ITEM_NODE* Node;
  UINT16 RememberedPage;
};

std::vector<Tab> gTabs;
bool gTabSelectQuiet;
// A tab opens when it gets the focus, unless it only gets it because its form has nothing to focus.
bool gTabOnlyHoldsFocus;

Tab* FindTab(const std::function<bool(const SETUP_PAGE_RECORD&)>& matches) {
  for (Tab& tab : gTabs) {
    if (matches(*tab.Node->Page)) return &tab;
  }
  return nullptr;
}

Tab* TabOf(const SETUP_PAGE_RECORD* topLevelPage) {
  return FindTab([topLevelPage](const SETUP_PAGE_RECORD& page) { return &page == topLevelPage; });
}

void HoldFocusIfFree(const Tab& tab) {
  if (GetFocusList().GetFocused()) return;
  gTabOnlyHoldsFocus = true;
  DesktopSetFocus(tab.Node->View);
  gTabOnlyHoldsFocus = false;
}

void TabOnActivate(PAGE_ITEM_NODE& node) {
  if (gTabOnlyHoldsFocus) return;
  Tab& tab = *TabOf(node.Page);
  gFavFormMode = node.Page == SetupPageFindByFormId(kFavouritesFormId);
  gSubPageDepth = 0;
  gAdvancedTabFocus = &node;

  PAGE_ITEM_NODE* const previous = gCurrentForm;
  // The page that it remembers may have left with its driver.
  if (!FormShow(tab.RememberedPage) && !FormShow(node.Page->Index)) return;
  HoldFocusIfFree(tab);
  if (previous && previous != gCurrentForm && !gTabSelectQuiet && PageTransitionEnabled())
    FormStartTransition(*previous);
}

}  // namespace

Item TabBar() { return Bar(kTabBar); }

void AdvancedPageBuildTabs() {
  PAGE_ITEM_NODE& bar = *PageNodeFindByKey(gAdvancedPageRoot, kTabBar);
  gTabs.clear();
  for (const auto& record : gSetupPageList) {
    SETUP_PAGE_RECORD& page = *record;
    if (!PageHasTab(page)) continue;
    const Item tab = Button(
                         kTab, [&page] { return PageTitleText(page); }, TabOnActivate)
                         .For(page);
    gTabs.push_back({&PageNodeAppendChild(bar, tab), page.Index});
  }
}

void TabRememberPage(SETUP_PAGE_RECORD& page) {
  // The favourites tab always starts from its list.
  Tab* tab = TabOf(gFavFormMode ? SetupPageFindByFormId(kFavouritesFormId) : PagePath(page).front());
  if (!tab) return;
  if (!gFavFormMode) tab->RememberedPage = page.Index;
  HoldFocusIfFree(*tab);
}

void TabSelectByFormId(UINT16 formId) {
  const Tab* tab = FindTab([formId](const SETUP_PAGE_RECORD& page) { return page.FormId == formId; });
  if (!tab) return;
  gTabSelectQuiet = true;
  DesktopSetFocus(tab->Node->View);
  ListenerQueueFlush();
  gTabSelectQuiet = false;
}
