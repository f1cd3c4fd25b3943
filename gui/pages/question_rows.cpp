#include "gui/pages/question_rows.h"

#include <algorithm>

#include "engine/core/forms/list_controls.h"
#include "engine/core/forms/questions.h"
#include "engine/core/hii_strings.h"
#include "gui/pages/advanced/advanced_page.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/form_reads.h"
#include "gui/pages/live_refresh.h"
#include "gui/pages/model/form_skin.h"
#include "gui/pages/model/item_values.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/question_commit.h"
#include "gui/toolkit/desktop.h"

namespace {

using namespace item;
using namespace skin::form;

constexpr std::u16string_view kRulePrompt = u":--:";

bool IsSubtitle(const SETUP_CONTROL_RECORD& control) {
  return control.Kind == CONTROL_KIND_SUBTITLE || control.Opcode.Code() == IfrOp::Subtitle;
}

bool HasRow(const SETUP_CONTROL_RECORD& control) {
  return control.Opcode && !control.IsCheck() && control.Kind != CONTROL_KIND_RULE;
}

void Activate(PAGE_ITEM_NODE& node, WidgetEvent& event) { PageQuestionActivate(node, event.Data); }

void FocusOwnRow(PAGE_ITEM_NODE& label) { DesktopSetFocus(CView::FindNextFocusable(label.View)); }

Item Shown(WIDGET_TYPE type, StyleKey style, VALUE_FORMAT format, ITEM_KIND kind = ITEM_KIND_NONE) {
  return Widget(type, style).Showing(format, nullptr).Asking(kind, nullptr);
}

Item NumberValue(const SETUP_CONTROL_RECORD& control) {
  struct Encoding {
    UINT16 Width;
    VALUE_FORMAT Format, SignedFormat;
    ITEM_KIND Kind, SignedKind;
  };
  static constexpr Encoding kEncodings[] = {
      {1, VALUE_FORMAT_U8, VALUE_FORMAT_I8, QUESTION_DATA_RANGE8, QUESTION_DATA_SIGNED_RANGE8},
      {2, VALUE_FORMAT_U16, VALUE_FORMAT_I16, QUESTION_DATA_RANGE16, QUESTION_DATA_SIGNED_RANGE16},
      {4, VALUE_FORMAT_U32, VALUE_FORMAT_I32, QUESTION_DATA_RANGE32, QUESTION_DATA_SIGNED_RANGE32},
      {8, VALUE_FORMAT_U64, VALUE_FORMAT_I64, QUESTION_DATA_RANGE64, QUESTION_DATA_SIGNED_RANGE64},
  };
  const Encoding* encoding = std::ranges::find(kEncodings, control.Width, &Encoding::Width);
  if (encoding == std::end(kEncodings)) return Widget(WIDGET_TYPE_EDIT_BOX, kEditBox);
  if (ControlNumberBase(control) == NumberBase::SignedDecimal) {
    return Shown(WIDGET_TYPE_EDIT_BOX, kEditBox, encoding->SignedFormat, encoding->SignedKind);
  }
  return Shown(WIDGET_TYPE_EDIT_BOX, kEditBox, encoding->Format, encoding->Kind);
}

Item PageNodeSetControlStyle(const SETUP_CONTROL_RECORD& control) {
  switch (control.Kind) {
    case CONTROL_KIND_TEXT: return Shown(WIDGET_TYPE_LABEL, kTextValue, VALUE_FORMAT_STRING);
    case CONTROL_KIND_DATE: return Shown(WIDGET_TYPE_DATE, kDateValue, VALUE_FORMAT_DATE).OnActivate(Activate);
    case CONTROL_KIND_TIME: return Shown(WIDGET_TYPE_TIME, kTimeValue, VALUE_FORMAT_TIME).OnActivate(Activate);
    case CONTROL_KIND_ONE_OF:
      return Shown(WIDGET_TYPE_COMBO_BOX, kOneOf, VALUE_FORMAT_OPTION_STRING, QUESTION_DATA_OPTIONS)
          .OnActivate(Activate);
    case CONTROL_KIND_CHECKBOX: return Shown(WIDGET_TYPE_SWITCH, kSwitch, VALUE_FORMAT_BOOL).OnActivate(Activate);
    case CONTROL_KIND_NUMERIC: return NumberValue(control).OnActivate(Activate);
    case CONTROL_KIND_STRING:
      return Shown(WIDGET_TYPE_EDIT_BOX, kEditBox, VALUE_FORMAT_STRING, QUESTION_DATA_STRING_LIMITS)
          .OnActivate(Activate);
    default: return Item().When(false);
  }
}

Item PromptOf(const SETUP_CONTROL_RECORD& control) {
  if (control.IsRef() || control.Kind == CONTROL_KIND_PASSWORD || control.Kind == CONTROL_KIND_ACTION) {
    return Shown(WIDGET_TYPE_TEXT_BUTTON, kLinkButton, VALUE_FORMAT_STRING).OnActivate(Activate);
  }
  if (IsSubtitle(control)) return Shown(WIDGET_TYPE_LABEL, kHeading, VALUE_FORMAT_STRING);
  if (control.Kind == CONTROL_KIND_TEXT) return Shown(WIDGET_TYPE_LABEL, kTextPrompt, VALUE_FORMAT_STRING);
  return Shown(WIDGET_TYPE_LABEL, kPrompt, VALUE_FORMAT_STRING).On(WIDGET_EVENT_LABEL_CLICK, FocusOwnRow);
}

StyleKey RowStyle(const SETUP_CONTROL_RECORD& control) {
  if (control.IsRef()) return kLinkRow;
  if (IsSubtitle(control) || control.Kind == CONTROL_KIND_TEXT) return kHeadingRow;
  if (control.Kind == CONTROL_KIND_DATE || control.Kind == CONTROL_KIND_TIME) return kDateRow;
  return kQuestionRow;
}

Items RowContents(SETUP_CONTROL_RECORD& control) {
  if (control.Kind == CONTROL_KIND_TEXT && GetHiiString(control.Handle, control.Prompt) == kRulePrompt) {
    return {Separator(kRule).For(control)};
  }
  return {
      Image(kLinkArrow).For(control).When(control.IsRef()),
      PromptOf(control).As(ITEM_CLASS_PROMPT).For(control),
      PageNodeSetControlStyle(control).As(ITEM_CLASS_VALUE).For(control).When(!IsSubtitle(control)),
  };
}

void StartCountdown(PAGE_ITEM_NODE& node, const SETUP_CONTROL_RECORD& control) {
  const SETUP_PAGE_RECORD* page = PageGetRecord(control.Page);
  const bool isReading =
      page && page->FormId == kMonitorFormId && control.Kind == CONTROL_KIND_ONE_OF && control.IsInteractive();
  if (isReading && control.RefreshValue() == 0) node.RefreshInterval = kReadoutSeconds;
  node.RefreshCountdown = node.RefreshInterval != 0 ? node.RefreshInterval : ControlRefreshSeconds(control);
}

PAGE_ITEM_NODE& InsertRow(PAGE_ITEM_NODE& parent, size_t position, SETUP_CONTROL_RECORD& control) {
  PAGE_ITEM_NODE& row = PageNodeInsertChild(parent, position,
                                            Row(RowStyle(control), RowContents(control))
                                                .As(ITEM_CLASS_QUESTION_ROW)
                                                .For(control)
                                                .On(WIDGET_EVENT_FOCUS_CHANGE, QuestionRowOnFocus));
  StartCountdown(*row.Children.back(), control);
  AdvancedPageDecorateRow(row);
  return row;
}

bool IsQuestionRow(const PAGE_ITEM_NODE& node) { return node.Class == ITEM_CLASS_QUESTION_ROW && node.Control; }

// Leaves the rows of the page's ordinary controls, and tells whether there were others.
bool RemoveStaleRows(PAGE_ITEM_NODE& body) {
  const size_t count = body.Children.size();
  std::vector<SETUP_CONTROL_RECORD*> controls = body.Page->Controls;
  std::ranges::sort(controls);
  for (size_t i = count; i-- > 0;) {
    PAGE_ITEM_NODE& row = *body.Children[i];
    if (IsQuestionRow(row) && !std::ranges::binary_search(controls, row.Control)) PageNodeRemove(row);
  }
  return body.Children.size() != count;
}

// True when it added a row or expanded a list, if only into nothing.
bool AddMissingRows(PAGE_ITEM_NODE& body) {
  bool added = false;
  size_t position = std::ranges::count_if(body.Children, [](const auto& child) { return !IsQuestionRow(*child); });
  // A copy, because expanding a list may call the page's driver.
  for (SETUP_CONTROL_RECORD* control : std::vector(body.Page->Controls)) {
    if (!HasRow(*control)) continue;
    const SETUP_SPECIAL_CONTROL_RECORD* special = nullptr;
    if (ControlGetSpecialKey(*control, &special) == kListTemplateKey && special) {
      for (ListInstance& instance : PageExpandListControl(*control, *special)) {
        PAGE_ITEM_NODE& row = InsertRow(body, position++, *instance.Control);
        row.Instance = std::make_unique<ListInstance>(std::move(instance));
      }
      added = true;
      continue;
    }
    const bool present = position < body.Children.size() && body.Children[position]->Control == control;
    if (!present) InsertRow(body, position, *control);
    added |= !present;
    ++position;
  }
  return added;
}

void RecheckValue(PAGE_ITEM_NODE& node) {
  // A one-of's options may have changed under the same index.
  if (node.ItemKind == QUESTION_DATA_OPTIONS) return node.Mark(PAGE_UPDATE_FULL);
  if (PageNodeGetValue(node) != node.Value) node.Mark(PAGE_UPDATE_VALUE);
}

void RecheckRow(PAGE_ITEM_NODE& row, bool rereadPrompts) {
  if (!IsQuestionRow(row)) return;
  const ITEM_STATE state = PageNodeEvalCondition(row);
  if (state != row.State) row.Mark(PAGE_UPDATE_STATE);
  for (const auto& child : row.Children) {
    if (state != child->State) child->Mark(PAGE_UPDATE_FULL);
    if (child->Class == ITEM_CLASS_VALUE || (rereadPrompts && child->Class == ITEM_CLASS_PROMPT)) RecheckValue(*child);
  }
}

void RecheckRowAndPrompts(PAGE_ITEM_NODE& row) { RecheckRow(row, true); }

}  // namespace

PAGE_ITEM_NODE* PageNodeBuildQuestion(PAGE_ITEM_NODE& parent, SETUP_CONTROL_RECORD& control) {
  return HasRow(control) ? &InsertRow(parent, parent.Children.size(), control) : nullptr;
}

PAGE_ITEM_NODE* PageFormFindBody(PAGE_ITEM_NODE* form) { return PageNodeFindByClass(form, ITEM_CLASS_FORM_BODY); }

bool PageFormRebuildLists(PAGE_ITEM_NODE& form) {
  PAGE_ITEM_NODE* body = PageFormFindBody(&form);
  if (!body || body->Page == SetupPageFindByFormId(kFavouritesFormId)) return false;
  const bool removed = RemoveStaleRows(*body);
  const bool added = AddMissingRows(*body);
  if (removed || added) body->Mark(PAGE_UPDATE_RECREATE);
  return removed || added;
}

void PageTreeRebindControls() {
  if (!gAdvancedPageRoot) return;
  PageTreeForEach(*gAdvancedPageRoot, [](PAGE_ITEM_NODE& node) {
    if (node.Class == ITEM_CLASS_FORM_PAGE && node.Page->Handle) PageFormRebuildLists(node);
  });
  const PAGE_ITEM_NODE* body = PageFormFindBody(gCurrentForm);
  const bool outdatedOnScreen = body && body->Update == PAGE_UPDATE_RECREATE && gShownPage == gAdvancedPageRoot;
  if (outdatedOnScreen) AdvancedPageOpenForm(body->Page->Index);
}

void PageTreeRecheckStates(PAGE_ITEM_NODE& row, bool rereadPrompts) {
  FormReadsRecheckRow(row, [rereadPrompts](PAGE_ITEM_NODE& node) { RecheckRow(node, rereadPrompts); });
}

void PageFormRecheckRows(PAGE_ITEM_NODE* form) {
  if (PAGE_ITEM_NODE* body = PageFormFindBody(form)) FormReadsRecheckAll(*body, RecheckRowAndPrompts);
}

void PageRefreshAfterChange() {
  if (PAGE_ITEM_NODE* body = PageFormFindBody(gCurrentForm)) FormReadsRecheckChanged(*body, RecheckRowAndPrompts);
  PageTreeApplyUpdates(gCurrentPage);
  GetFocusList().EnsureFocus();
}
