#include "gui/pages/advanced/tabs.h"

#include <algorithm>

#include "gui/pages/advanced/advanced_page.h"
#include "gui/pages/advanced/form_pages.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_tree.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/event_listener.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/linear_layout.h"
#include "resources/images.h"

namespace {

using namespace item;
using namespace skin;

constexpr INT32 kTabGap = 30;
constexpr INT32 kNarrowestTabGap = 12;
constexpr auto kTabBar = Style(At(33, 0), Size(790, 29), ATTR_LAYOUT_VALUE_6(kTabGap), ATTR_HIGHLIGHT_TRACKING(true));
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
// A tab opens when it gets the focus, unless it only gets it because its form has nothing to focus, or because the
// page appears for a form that is opened next.
bool gTabOnlyHoldsFocus;
SETUP_PAGE_RECORD* gTabOpenedPage;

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
  const bool outer = std::exchange(gTabOnlyHoldsFocus, true);
  DesktopSetFocus(tab.Node->View);
  gTabOnlyHoldsFocus = outer;
}

// Captions grow with the font, which follows the screen's height, while the bar follows its width: on a screen
// narrower than 4:3 a long language would push the last tab out of view. The gaps give way first.
void FitTabGaps(CView& content) {
  const CView* window = content.GetParent();
  if (!window || !content.GetLayout()) return;
  INT32 captions = 0;
  INT32 count = 0;
  for (const CView& tab : content.Children()) {
    if (!tab.GetVisible()) continue;
    captions += tab.GetWidth();
    ++count;
  }
  if (count < 2) return;
  const INT32 room = (window->GetWidth() - captions) / (count - 1);
  const INT32 gap = std::clamp(room, ScaleX(kNarrowestTabGap), ScaleX(kTabGap));
  auto& layout = static_cast<CLinearLayout&>(*content.GetLayout());
  if (layout.Spacing == gap) return;
  layout.Spacing = gap;
  content.RunLayout();
}

CEventListener gTabGapFitter(FitTabGaps);

// The bar's views exist once a tab is opened; from then on the gaps follow every change of a caption.
void WatchTabGaps(const PAGE_ITEM_NODE& tab) {
  CView* const content = tab.View ? tab.View->GetParent() : nullptr;
  if (!content) return;
  content->AddListener(gTabGapFitter, VIEW_NOTIFY_LAYOUT);
  FitTabGaps(*content);
}

void TabOnActivate(PAGE_ITEM_NODE& node) {
  WatchTabGaps(node);
  if (gTabOnlyHoldsFocus) return;
  Tab& tab = *TabOf(node.Page);
  gFavFormMode = node.Page == SetupPageFindByFormId(kFavouritesFormId);
  gSubPageDepth = 0;
  gAdvancedTabFocus = &node;

  PAGE_ITEM_NODE* const previous = gCurrentForm;
  // The page that it remembers may have left with its driver.
  if (!FormShow(tab.RememberedPage) && !FormShow(node.Page->Index)) return;
  gTabOpenedPage = gCurrentForm->Page;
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

SETUP_PAGE_RECORD* TabSelectByFormId(UINT16 formId) {
  const Tab* tab = FindTab([formId](const SETUP_PAGE_RECORD& page) { return page.FormId == formId; });
  if (!tab) return nullptr;
  gTabSelectQuiet = true;
  gTabOpenedPage = nullptr;
  DesktopSetFocus(tab->Node->View);
  ListenerQueueFlush();
  gTabSelectQuiet = false;
  return std::exchange(gTabOpenedPage, nullptr);
}

void TabsOpenNoFormWhile(const std::function<void()>& step) {
  const bool outer = std::exchange(gTabOnlyHoldsFocus, true);
  step();
  gTabOnlyHoldsFocus = outer;
}
