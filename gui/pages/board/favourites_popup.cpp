// Editing the favourites: the tree map on the left, the list on the right.
#include "gui/pages/advanced/advanced_page.h"
#include "gui/pages/board/favourites.h"
#include "gui/pages/board/tree_map.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/page_bars.h"
#include "gui/pages/panel.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/widgets/focus_search.h"
#include "gui/toolkit/widgets/page_container.h"
#include "gui/toolkit/widgets/text_button_with_icon.h"
#include "resources/images.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

constexpr auto kRoot = Style(kFullScreen, ATTR_FOCUS_WRAP_MODE(FOCUS_WRAP_TAB));
constexpr auto kList = Style(At(668, 100), Size(332, 478));
constexpr auto kRow =
    Style(kBodyText, Size(316, 28), kMiddle, ATTR_TEXT_X(8), FocusInk(theme::kText), HoverInk(theme::kText),
          Fill(theme::kClear), FocusFill(theme::kRowFocus), HoverFill(theme::kRowHover),
          ATTR_TRAILING_ICON(kImageRemoveFavourite), ATTR_TRAILING_ICON_HOVER(kImageRemoveFavouriteLit));

constexpr auto kHelpIcon = Style(At(24, 604), Size(26, 26), Picture(kImageHelp));
constexpr auto kHelp = Style(At(62, 608), Width(586), Font(theme::kFontHelp), Ink(theme::kTextSoft));
constexpr auto kButtons = Style(At(660, 598), Size(340, 126));
constexpr auto kRecover = Style(kPushButton, At(0, 0), Size(340, 35));
constexpr auto kDeleteAll = Style(kRecover, ATTR_Y(45));
constexpr auto kExit = Style(kRecover, ATTR_Y(90));

PAGE_ITEM_NODE& FavList() { return *PageNodeFindByKey(gFavPopupRoot, kList); }

void FavPopupClose() {
  PageShowCurrent();
  if (gCurrentForm && gCurrentForm->Page == SetupPageFindByFormId(kFavouritesFormId)) {
    AdvancedPageOpenForm(gCurrentForm->Page->Index);
  }
}

void JumpTo(const SETUP_CONTROL_RECORD& question) {
  PageShowCurrent();
  PageSelectForm(*PageGetRecord(question.Page));
  ListenerQueueFlush();
  AdvancedPageFocusRow(PageNodeFind(gCurrentForm, [&question](const PAGE_ITEM_NODE& node) {
    return node.Class == ITEM_CLASS_QUESTION_ROW && node.Control == &question;
  }));
}

void FavRemoveCurrent(PAGE_ITEM_NODE& row) {
  const CView& list = *FavList().View;
  DesktopSetFocus(row.View);
  if (!StepFocus(list, Direction::Forward) && !StepFocus(list, Direction::Backward)) {
    DesktopSetFocus(PageNodeFindByKey(gFavPopupRoot, kRecover)->View);
  }
  FavRemove(*row.Control);
  PageNodeRemove(row);
}

void FavListItemEvent(PAGE_ITEM_NODE& row, WidgetEvent& event) {
  event.Data.AsNumber() == CTextButtonWithIconWidget::kMainButton ? JumpTo(*row.Control) : FavRemoveCurrent(row);
}

void AppendRow(SETUP_CONTROL_RECORD& question) {
  Item row = Captioned(WIDGET_TYPE_TEXT_BUTTON_WITH_ICON, kRow, QuestionCaption(question));
  PageTreeApplyUpdates(&PageNodeAppendChild(FavList(), std::move(row).For(question).OnActivate(FavListItemEvent)));
}

void FavListRebuild() {
  PageNodeRemoveChildren(FavList());
  for (SETUP_CONTROL_RECORD* question : FavQuestions()) AppendRow(*question);
}

void TreeMapItemEvent(SETUP_CONTROL_RECORD& question) {
  if (!FavAdd(question)) return;
  AppendRow(question);
  ListenerQueueFlush();
  FavList().Widget()->OnAction(LIST_ACTION_SHOW_LAST);
  RetraceFocus();
}

ItemHandler ChangingList(void (*change)()) {
  return [change] {
    change();
    FavListRebuild();
    FavList().Widget()->GetContentChild()->SetY(0);
  };
}

Item Layout() {
  Items items = {
      Backdrop(0, kStrAdvancedMode),
      Panel({24, 58, 624, 528}, kStrTreeMap),
      Panel({660, 58, 340, 528}, kStrMyFavorites),
      Image(kHelpIcon),
      Label(kHelp, kStrTreeMapHelp),
  };
  // Tab goes through the root's own children, in this order.
  for (Item& part : TreeMap(TreeMapItemEvent)) items.push_back(std::move(part));
  items.push_back(Column(kList));
  items.push_back(Group(kButtons, {
                                      Button(kRecover, kStrRecoverDefault, ChangingList(FavRecoverDefault)),
                                      Button(kDeleteAll, kStrDeleteAll, ChangingList(FavDeleteAll)),
                                      Button(kExit, kStrExitFavorites, FavPopupClose),
                                  }));
  return Screen(kRoot, std::move(items));
}

}  // namespace

// Built anew each time, so that it shows the forms, and their texts, as they are now.
void FavHotKeyF3() {
  if (!gShownPage || gShownPage != gAdvancedPageRoot) return;
  PageTreeBuild(gFavPopupRoot, Layout().OnCancel(FavPopupClose));
  FavListRebuild();
  PageShow(gFavPopupRoot);
  TreeMapShowForm(kFirstFormId);
}
