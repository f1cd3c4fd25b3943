#include "engine/core/forms/question_index.h"

#include <compare>

namespace {

enum class Role { Question, Rule, CheckedQuestion };

struct Key {
  UINTN Handle;
  Role Is;
  UINTN Id;  // of a checked question, the address of the check
  UINTN Page;

  auto operator<=>(const Key&) const = default;  // NOLINT(modernize-use-nullptr): no pointer is compared
};

struct Entry {
  Key Name;
  size_t Order;
  const SETUP_CONTROL_RECORD* Control;
};

std::vector<Entry> gQuestionIndex;

UINTN AsNumber(const void* pointer) { return reinterpret_cast<UINTN>(pointer); }

// The first entry on page `from` or a later one.
const SETUP_CONTROL_RECORD* FindFrom(Role role, UINTN id, UINTN page, UINTN from) {
  const SETUP_PAGE_RECORD* record = PageGetRecord(page);
  if (!record) return nullptr;
  const Key key{AsNumber(record->Handle), role, id, from};
  const auto found = std::ranges::lower_bound(gQuestionIndex, key, {}, &Entry::Name);
  if (found == gQuestionIndex.end()) return nullptr;
  const Key& name = found->Name;
  return name.Handle == key.Handle && name.Is == role && name.Id == id ? found->Control : nullptr;
}

const SETUP_CONTROL_RECORD* FindOnPage(Role role, UINTN id, UINTN page) {
  const SETUP_CONTROL_RECORD* control = FindFrom(role, id, page, page);
  return control && control->Page == page ? control : nullptr;
}

}  // namespace

void QuestionIndexRebuild() {
  gQuestionIndex.clear();
  const auto add = [](Role role, UINTN id, const SETUP_CONTROL_RECORD& control) {
    gQuestionIndex.push_back({{AsNumber(control.Handle), role, id, control.Page}, gQuestionIndex.size(), &control});
  };
  const SETUP_CONTROL_RECORD* beforeChecks = nullptr;
  ForEachControl([&](const SETUP_CONTROL_RECORD& control) {
    if (control.IsCheck()) {
      if (beforeChecks) add(Role::CheckedQuestion, AsNumber(control.Condition), *beforeChecks);
      return;
    }
    beforeChecks = control.Opcode.IsQuestion() ? &control : nullptr;
    if (control.Opcode.IsQuestion()) add(Role::Question, control.QuestionId, control);
    if (control.Kind == CONTROL_KIND_RULE) add(Role::Rule, control.QuestionId, control);
  });
  std::ranges::sort(gQuestionIndex, {}, [](const Entry& entry) { return std::pair(entry.Name, entry.Order); });
}

const SETUP_CONTROL_RECORD* QuestionFind(UINT16 questionId, UINTN page) {
  const SETUP_CONTROL_RECORD* question = FindOnPage(Role::Question, questionId, page);
  return question ? question : FindFrom(Role::Question, questionId, page, 0);
}

const SETUP_CONTROL_RECORD* RuleFind(UINT8 ruleId, UINTN page) { return FindOnPage(Role::Rule, ruleId, page); }

const SETUP_CONTROL_RECORD* CheckFindQuestion(const SETUP_CONTROL_RECORD& check) {
  return FindOnPage(Role::CheckedQuestion, AsNumber(check.Condition), check.Page);
}
