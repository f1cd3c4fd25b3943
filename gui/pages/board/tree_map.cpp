#include "gui/pages/board/tree_map.h"

#include <algorithm>

#include "engine/core/forms/questions.h"
#include "engine/core/hii_strings.h"
#include "engine/text/screen/color_escapes.h"
#include "gui/pages/advanced/change_list.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_tree.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/widgets/focus_search.h"
#include "gui/toolkit/widgets/text_button.h"
#include "resources/images.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

constexpr UINT16 gTreeMapExcludedForms[] = {10022, 10023, 10024, 10025, 10027, 10028, 10039, 10074, 10252};

constexpr auto kTabPanel = Style(At(24, 92), Size(170, 494), Fill(theme::kPanelDeep));
constexpr auto kTabs = Style(At(24, 100), Size(170, 478));
constexpr auto kTab =
    Style(Size(170, 36), Font(theme::kFontField), kMiddle, ATTR_TEXT_X(16), Ink(theme::kTextSoft),
          HoverInk(theme::kAccent), FocusInk(theme::kText), Fill(theme::kClear), FocusFill(theme::kRowFocus));
constexpr auto kTabMark = Style(At(0, 6), Size(3, 24), Fill(theme::kAccent));

constexpr INT32 kRowGap = 5;
constexpr auto kTreeFrame = Style(At(202, 99), Size(446, 443));
constexpr auto kTree = Style(At(0, 0), Size(446, 443), ATTR_LAYOUT_VALUE_6(kRowGap));
constexpr auto kRow =
    Style(Width(446), Gaps(0, kRowGap), Font(theme::kFontBody), kMiddle, Ink(theme::kText),
          ATTR_TREE_MARKER_ICON(kImageAddFavourite), ATTR_TREE_MARKER_ALT_ICON(kImageAddFavouriteLit));
constexpr auto kLinkRow =
    Style(kRow, ATTR_TREE_COLLAPSED_ICON(kImageBranchClosed), ATTR_TREE_EXPANDED_ICON(kImageBranchOpen));

constexpr auto kButtons = Style(At(206, 550), Size(430, 28));
constexpr auto kSquareButton = Style(
    kPushButton, Size(28, 28), Border(theme::kOutline, theme::kAccentStrong, theme::kAccentStrong, theme::kOutline));

constexpr auto SquareButton(INT32 x, UINT16 image, UINT16 hovered, UINT16 focused) {
  return Style(kSquareButton, At(x, 0), Picture(image), ATTR_HOVER_IMAGE_ID(hovered), ATTR_FOCUS_IMAGE_ID(focused),
               ATTR_HOVER_FOCUS_IMAGE_ID(focused));
}

constexpr auto kExpand = SquareButton(0, kImageExpandAll, kImageExpandAllHovered, kImageExpandAllFocused);
constexpr auto kCollapse = SquareButton(0, kImageCollapseAll, kImageCollapseAllHovered, kImageCollapseAllFocused);
constexpr auto kExpandCaption = Style(kBodyText, Ink(theme::kTextSoft), At(38, 0), Size(300, 28), kMiddle);
constexpr auto kPageUp = SquareButton(368, kImagePageUp, kImagePageUp, kImagePageUpFocused);
constexpr auto kPageDown = SquareButton(402, kImagePageDown, kImagePageDown, kImagePageDownFocused);

TreeMapChoice gOnChoice;
UINT16 gShownFormId;
bool gTreeMapExpanded;

PAGE_ITEM_NODE& Part(StyleKey key) { return *PageNodeFindByKey(gFavPopupRoot, key); }

bool HasRow(const SETUP_CONTROL_RECORD& control) {
  const bool isStatement =
      control.Kind == CONTROL_KIND_SUBTITLE || control.Kind == CONTROL_KIND_LABEL || control.Kind == CONTROL_KIND_TEXT;
  return !isStatement && !control.IsCheck() && control.Prompt != 0 && ControlGetSpecialKey(control) != kListTemplateKey;
}

// A favourite names its form by the id alone, so only the board's own forms can hold one.
bool IsMapped(const SETUP_PAGE_RECORD& page) {
  return page.FormId != 0 && PageCanBeShown(page) && &page == SetupPageFindByFormId(page.FormId) &&
         std::ranges::count(gTreeMapExcludedForms, page.FormId) == 0;
}

// `path` holds the pages above this one, to which a link must not lead again.
Items RowsOf(const SETUP_PAGE_RECORD& page, std::vector<UINT16> path = {}) {
  path.push_back(page.Index);
  Items rows;
  for (SETUP_CONTROL_RECORD* control : page.Controls) {
    if (!HasRow(*control)) continue;
    const SETUP_PAGE_RECORD* below =
        control->Kind == CONTROL_KIND_REF ? PageGetRecord(control->DestinationPage) : nullptr;
    Item row = Captioned(WIDGET_TYPE_TREE_NODE, below ? StyleKey(kLinkRow) : kRow, QuestionCaption(*control));
    if (below && IsMapped(*below) && std::ranges::count(path, below->Index) == 0) row.Children = RowsOf(*below, path);
    const bool expandable = !row.Children.empty();
    rows.push_back(std::move(row).For(*control).With(ATTR_TREE_EXPANDABLE(expandable)).OnActivate([control] {
      gOnChoice(*control);
    }));
  }
  return rows;
}

Items Tabs() {
  Items tabs;
  for (const auto& page : gSetupPageList) {
    const UINT16 formId = page->FormId;
    if (!PageHasTab(*page) || !IsMapped(*page) || formId == kFavouritesFormId) continue;
    tabs.push_back(Button(kTab, PageTitleText(*page), [formId] { TreeMapShowForm(formId); }));
    tabs.back().Children = {
        Image(kTabMark).InState([formId] { return formId == gShownFormId ? ITEM_STATE_NORMAL : ITEM_STATE_HIDDEN; })};
  }
  return tabs;
}

void SetExpanded(bool expanded) {
  gTreeMapExpanded = expanded;
  PAGE_ITEM_NODE& buttons = Part(kButtons);
  PAGE_ITEM_NODE& toggle = *buttons.Children.front();
  toggle.Key = expanded ? kCollapse : kExpand;
  toggle.Widget()->ApplyAttributes(SkinBuildAttributeList(toggle));
  toggle.Widget<CTextButtonWidget>()->RefreshVisualState();
  PageTreeRefreshNow(&buttons);
}

void TreeMapToggleExpandAll() {
  const PAGE_ITEM_NODE& tree = Part(kTree);
  CView& rows = *tree.Widget()->GetContentChild();
  rows.BroadcastKeyCode(gTreeMapExpanded ? KEY_CODE_COLLAPSE : KEY_CODE_EXPAND);
  rows.SetPosition(0, 0);
  SetExpanded(!gTreeMapExpanded);
  RetraceFocus();
}

// A page is turned from the row that had the focus last.
void TurnPage(TUI_ACTION_CODE action) {
  CView* const tree = Part(kTree).View;
  CView* row = tree->GetFocusTarget();
  if (!row) return;
  while (row->GetFocusTarget()) row = row->GetFocusTarget();
  row->DispatchAction(action);
}

}  // namespace

std::u16string QuestionCaption(const SETUP_CONTROL_RECORD& question) {
  return TextStripAnsiEscapes(ControlPromptText(question));
}

void RetraceFocus() {
  if (CView* focused = GetFocusList().GetFocused()) focused->NotifyFocusIn();
}

Items TreeMap(TreeMapChoice onChoice) {
  gOnChoice = onChoice;
  const auto toggleCaption = [] { return GetHiiString(gTreeMapExpanded ? kStrCollapseAll : kStrExpandAll); };
  return {
      Image(kTabPanel),
      Column(kTabs, Tabs()),
      Group(kTreeFrame, {Column(kTree)}),
      Group(kButtons,
            {
                Button(kExpand, TreeMapToggleExpandAll),
                Label(kExpandCaption, toggleCaption),
                Button(kPageUp, [] { TurnPage(TUI_ACT_PAGE_UP); }),
                Button(kPageDown, [] { TurnPage(TUI_ACT_PAGE_DOWN); }),
            }),
  };
}

void TreeMapShowForm(UINT16 formId) {
  const SETUP_PAGE_RECORD* page = SetupPageFindByFormId(formId);
  if (!page) return;
  gShownFormId = formId;
  PAGE_ITEM_NODE& frame = Part(kTreeFrame);
  PageNodeRemoveChildren(frame);
  PAGE_ITEM_NODE& tree = PageNodeAppendChild(frame, Column(kTree, RowsOf(*page)));
  PageTreeApplyUpdates(&tree);
  PageTreeRefreshNow(&Part(kTabs));
  SetExpanded(false);
  DesktopSetFocus(FindFirstFocusable(*tree.Widget()->GetContentChild(), Direction::Forward));
}
