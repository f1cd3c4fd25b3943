// A person in the graphical setup.
#include <gtest/gtest.h>

#include "base/text.h"
#include "engine/core/hii_strings.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/model/item_values.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_tree.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/widgets/ui_settled.h"
#include "tests/support/machine.h"

namespace {

using RowTest = std::function<bool(const PAGE_ITEM_NODE&)>;

constexpr int kMostKeys = 60;

PAGE_ITEM_NODE* FindRow(const RowTest& matches) {
  return PageNodeFind(gCurrentForm, [&](const PAGE_ITEM_NODE& node) {
    return node.Class == ITEM_CLASS_QUESTION_ROW && node.Control && node.State != ITEM_STATE_HIDDEN && matches(node);
  });
}

RowTest Prompting(std::u16string_view prompt) {
  return [prompt](const PAGE_ITEM_NODE& row) { return PageNodePromptText(row) == prompt; };
}

PAGE_ITEM_NODE* FocusedRow() {
  const CView* focused = GetFocusList().GetFocused();
  return FindRow([&](const PAGE_ITEM_NODE& row) { return focused && row.View && focused->IsInside(*row.View); });
}

SETUP_PAGE_RECORD* PageAsking(std::u16string_view prompt) {
  SETUP_PAGE_RECORD* found = nullptr;
  ForEachControl([&](const SETUP_CONTROL_RECORD& control) {
    SETUP_PAGE_RECORD* page = PageGetRecord(control.Page);
    if (found || page->FormId == kMainFormId || !PageHasTab(*PagePath(*page).front())) return;
    if (control.Prompt != 0 && GetHiiString(control.Handle, control.Prompt) == prompt) found = page;
  });
  return found;
}

bool PressUntil(Machine& machine, Key key, const std::function<bool()>& arrived) {
  for (int presses = 0; presses < kMostKeys && !arrived(); ++presses) {
    machine.Press(key);
    machine.WaitUntil([] { return gUiSettled; }, 1s);
  }
  return arrived();
}

bool FocusRow(Machine& machine, const RowTest& matches) {
  const auto arrived = [&] { return FocusedRow() && matches(*FocusedRow()); };
  if (!arrived()) machine.Press(Key::Home);
  return PressUntil(machine, Key::Down, arrived);
}

void OpenForm(Machine& machine, SETUP_PAGE_RECORD& page) {
  const auto path = PagePath(page);
  ASSERT_TRUE(PressUntil(machine, Key::Right, [&] { return PagePath(*gCurrentForm->Page).front() == path.front(); }));
  ASSERT_TRUE(PressUntil(machine, Key::Esc, [] { return PageIsTopLevel(*gCurrentForm->Page); }));
  for (const SETUP_PAGE_RECORD* step : std::span(path).subspan(1)) {
    ASSERT_TRUE(FocusRow(machine, [step](const auto& row) { return row.Control->DestinationPage == step->Index; }));
    machine.Press(Key::Enter);
  }
}

PAGE_ITEM_NODE* ValueNode(std::u16string_view prompt) {
  return PageNodeFindByClass(FindRow(Prompting(prompt)), ITEM_CLASS_VALUE);
}

}  // namespace

void Machine::EnterSetup() {
  PowerOn();
  Press(Key::Delete);
  ASSERT_TRUE(WaitUntil(SetupPageIsShown, 10s)) << "setup did not open";
  Wait(200ms);
}

void Machine::GoTo(std::u16string_view prompt) {
  ASSERT_NE(gCurrentForm, nullptr);
  if (!FindRow(Prompting(prompt))) {
    SETUP_PAGE_RECORD* page = PageAsking(prompt);
    ASSERT_NE(page, nullptr) << "no form asks for " << Narrow(prompt);
    Open(*page);
  }
  ASSERT_TRUE(FocusRow(*this, Prompting(prompt))) << Narrow(prompt) << " does not take the focus";
}

void Machine::Choose(std::u16string_view prompt, std::u16string_view option) {
  ASSERT_NO_FATAL_FAILURE(GoTo(prompt));
  const auto options = std::get<OptionTexts>(PageNodeGetQuestionInfo(*ValueNode(prompt))).Options;
  const auto wanted = std::ranges::find(options, option);
  ASSERT_NE(wanted, options.end()) << Narrow(prompt) << " does not offer " << Narrow(option);
  Press(Key::Enter, Key::Home);
  for (auto row = options.begin(); row != wanted; ++row) Press(Key::Down);
  Press(Key::Enter);
}

void Machine::Fill(std::u16string_view prompt, std::u16string_view text) {
  ASSERT_NO_FATAL_FAILURE(GoTo(prompt));
  Type(text);
  Press(Key::Enter);
}

std::u16string Machine::ValueOf(std::u16string_view prompt) const {
  const PAGE_ITEM_NODE* node = ValueNode(prompt);
  if (!node || !node->Widget()) return u"(no such row)";
  const WidgetValue& value = node->Widget()->GetBoundValue();
  const QuestionData question = PageNodeGetQuestionInfo(*node);
  if (const auto* texts = std::get_if<OptionTexts>(&question)) return texts->Options.at(value.AsNumber());
  const auto* range = std::get_if<NumberRange>(&question);
  return FormatValueText(value, node->Format, range ? range->Base : NumberBase::SignedDecimal);
}

bool Machine::IsGreyed(std::u16string_view prompt) const {
  const PAGE_ITEM_NODE* row = FindRow(Prompting(prompt));
  return row && row->Children.back()->Widget()->GetState() == ITEM_STATE_INACTIVE;
}

void Machine::Open(SETUP_PAGE_RECORD& page) { OpenForm(*this, page); }

std::u16string Machine::FocusedPrompt() const { return FocusedRow() ? PageNodePromptText(*FocusedRow()) : u""; }
