#include "gui/pages/advanced/form_pages.h"

#include <algorithm>

#include "gui/pages/advanced/advanced_page.h"
#include "gui/pages/advanced/tabs.h"
#include "gui/pages/board/favourites.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/model/form_skin.h"
#include "gui/pages/model/item_values.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/question_rows.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/focus_list.h"
#include "gui/toolkit/item_base.h"
#include "gui/toolkit/widgets/page_container.h"

namespace {

using namespace item;
using namespace skin;

// Left and Right pass through on their way to the tabs, even while two forms are visible.
constexpr auto kFormArea =
    Style(At(0, 30), Size(837, 466), ATTR_CLIP_CHILDREN(true), ATTR_FOCUS_WRAP_MODE(FOCUS_WRAP_TRANSPARENT));
constexpr auto kForm = Style(At(0, 0), Size(837, 466));
constexpr auto kFormPanel = Style(kForm, Picture(kImageFormPanel));
constexpr auto kBody = Style(At(0, 5), Size(837, 456));
constexpr auto kBackRow = Style(form::kQuestionRow, Indent(6, 3));
constexpr auto kBackIcon = Style(Size(27, 25), Picture(kImageBack), ATTR_HOVER_IMAGE_ID(kImageBackLit));
constexpr auto kBackButton = Style(form::kLinkButton, Size(736, 28), Ink(theme::kTextSoft));
constexpr auto kHelpLine = Style(At(50, 514), Width(777), Font(theme::kFontHelp), Ink(theme::kText));

// It outlives the rows, and tells the instances of one list apart.
struct QuestionIdentity {
  UINT16 KeyA = 0;
  UINT16 KeyB = 0;
  UINT16 InstanceKey = 0;

  bool operator==(const QuestionIdentity&) const = default;
};

// The question that had the focus last, by form. A driver that publishes its forms anew gives them new pages.
struct RememberedFocus {
  EFI_GUID FormSet;
  UINT16 FormId;
  std::optional<QuestionIdentity> Question;
};
std::vector<RememberedFocus> gRememberedQuestions;
std::u16string gHelpText;

QuestionIdentity IdentityOf(const SETUP_CONTROL_RECORD& control) {
  return {control.KeyA, control.KeyB, control.InstanceKey};
}

std::optional<QuestionIdentity>& RememberedQuestion(const SETUP_PAGE_RECORD& page) {
  const auto isOfPage = [&page](const RememberedFocus& focus) {
    return focus.FormSet == page.FormSetGuid() && focus.FormId == page.FormId;
  };
  auto found = std::ranges::find_if(gRememberedQuestions, isOfPage);
  if (found == gRememberedQuestions.end()) {
    found = gRememberedQuestions.insert(found, {page.FormSetGuid(), page.FormId, std::nullopt});
  }
  return found->Question;
}

PAGE_ITEM_NODE* Forms() { return PageNodeFindByKey(gAdvancedPageRoot, kFormArea); }

Item BackRow(SETUP_PAGE_RECORD& page) {
  return Row(kBackRow,
             {Image(kBackIcon), Button(
                                    kBackButton, [&page] { return PagePathText(page); }, PageOpenParentForm)});
}

Item Form(SETUP_PAGE_RECORD& page) {
  return Group(kForm,
               {
                   Image(kFormPanel),
                   Column(kBody, {BackRow(page).When(!PageIsTopLevel(page))}).As(ITEM_CLASS_FORM_BODY).For(page),
               })
      .As(ITEM_CLASS_FORM_PAGE)
      .For(page);
}

void ShowOnly(const PAGE_ITEM_NODE& shown) {
  for (const auto& form : shown.Parent->Children) {
    auto* container = form->Widget<CPageContainer>();
    if (!container) continue;
    container->FinishTransition();
    form->View->SetVisible(form.get() == &shown);
  }
  if (shown.View) shown.View->BringToFront();
}

PAGE_ITEM_NODE* FormFindRememberedFocus(PAGE_ITEM_NODE& body, const std::optional<QuestionIdentity>& question) {
  return PageNodeFind(&body, [&question](const PAGE_ITEM_NODE& row) {
    return row.Class == ITEM_CLASS_QUESTION_ROW && IdentityOf(*row.Control) == question;
  });
}

}  // namespace

Item FormArea() {
  gRememberedQuestions.clear();
  return Group(kFormArea);
}

Item HelpLine() {
  gHelpText.clear();
  return Label(kHelpLine, [] { return gHelpText; });
}

PAGE_ITEM_NODE* AdvancedPageFindFormNode(UINTN page) {
  const PAGE_ITEM_NODE* forms = Forms();
  if (!forms) return nullptr;
  const auto found =
      std::ranges::find_if(forms->Children, [page](const auto& form) { return form->Page->Index == page; });
  return found == forms->Children.end() ? nullptr : found->get();
}

void AdvancedPageBuildForms(UINTN firstPage, UINTN endPage) {
  for (UINTN index = firstPage; index < endPage && Forms(); ++index) {
    SETUP_PAGE_RECORD* page = PageGetRecord(index);
    if (!page || !PageCanBeShown(*page) || AdvancedPageFindFormNode(index)) continue;
    PageFormRebuildLists(PageNodeAppendChild(*Forms(), Form(*page)));
  }
}

void AdvancedPageRemoveForm(UINTN page) {
  if (PAGE_ITEM_NODE* form = AdvancedPageFindFormNode(page)) PageNodeRemove(*form);
}

bool FormShow(UINTN page) {
  AdvancedPageBuildForms(page, page + 1);
  PAGE_ITEM_NODE* form = AdvancedPageFindFormNode(page);
  if (!form) return false;
  const bool onScreen = gShownPage == gAdvancedPageRoot;
  // First, so that a field which commits on losing the focus does so on its own form.
  if (onScreen) DesktopClearFocus();
  gFocusDescriptor = gCurrentForm = form;
  gActivePageIndex = page;

  PAGE_ITEM_NODE& body = *PageFormFindBody(form);
  if (form->Page == SetupPageFindByFormId(kFavouritesFormId)) FavTabBuildRows(body);
  // The rows may have been rebuilt already, when the form's driver rewrote it.
  const bool restoreRowFocus = PageFormRebuildLists(*form) || body.Update == PAGE_UPDATE_RECREATE;
  PageTreeRefreshNow(form);
  ShowOnly(*form);
  if (!onScreen) return true;

  PageRebuildFocus();
  ListenerQueueFlush();
  PAGE_ITEM_NODE* remembered =
      restoreRowFocus ? FormFindRememberedFocus(body, RememberedQuestion(*form->Page)) : nullptr;
  if (!AdvancedPageFocusRow(remembered)) body.View->DispatchAction(TUI_ACT_HOME);
  return true;
}

bool AdvancedPageFocusRow(PAGE_ITEM_NODE* row) {
  CView* view =
      row && row->View && row->View->GetVisible() ? CView::FindNextFocusable(row->View->GetFirstChild()) : nullptr;
  if (!view) return false;
  DesktopSetFocus(view);
  gFocusedView = row->View;
  row->View->PostKeyCodeToAncestor(KEY_CODE_SHOW_FOCUSED);
  return true;
}

void AdvancedPageOpenForm(UINTN page) {
  const UINT8 depth = gSubPageDepth;
  const bool up = std::exchange(gSubPageBackPending, false);
  const bool moves = !gCurrentForm || gCurrentForm->Page->Index != page;
  if (gFavFormMode && moves) gSubPageDepth = up ? std::max(depth - 1, 0) : depth + 1;
  if (FormShow(page)) return TabRememberPage(*gCurrentForm->Page);
  gSubPageDepth = depth;
}

void FormStartTransition(PAGE_ITEM_NODE& previous) {
  auto* leaving = previous.Widget<CPageContainer>();
  if (!leaving) return;
  leaving->SetFadeOut();
  leaving->StartTransition();
  gCurrentForm->Widget<CPageContainer>()->StartTransition();
  gCurrentForm->View->SetX(gCurrentForm->View->GetWidth());
}

namespace {

// Looked for again only when the trees have changed: a walk through a long form at every move of the focus would cost
// more than the move.
PAGE_ITEM_NODE* HelpLineNode() {
  static PAGE_ITEM_NODE* line = nullptr;
  static UINT64 shape = 0;
  if (!line || shape != PageTreeShapeCount()) {
    line = PageNodeFindByKey(gAdvancedPageRoot, kHelpLine);
    shape = PageTreeShapeCount();
  }
  return line;
}

// Whether the focus that leaves a row is going to a question row, which puts its own help on the line as it gets it.
bool FocusGoesToQuestionRow() {
  for (const CView* view = GetFocusList().GetIncoming(); view; view = view->GetParent()) {
    const CItemBase* item = ItemOf(view);
    const PAGE_ITEM_DESCRIPTOR* owner = item ? item->GetCallbackContext() : nullptr;
    if (owner && owner->Class == ITEM_CLASS_QUESTION_ROW) return true;
  }
  return false;
}

}  // namespace

void QuestionRowOnFocus(PAGE_ITEM_NODE& row, WidgetEvent& event) {
  const bool entered = !event.Data;
  // Emptied and filled again within one move, the line would be laid out and placed twice, and the whole of it drawn.
  if (!entered && FocusGoesToQuestionRow()) return;
  gHelpText = entered ? PageNodeHelpText(row) : u"";
  if (entered && gCurrentForm) RememberedQuestion(*gCurrentForm->Page) = IdentityOf(*row.Control);
  PageTreeRefreshNow(HelpLineNode());
}
