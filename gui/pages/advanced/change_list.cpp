#include "gui/pages/advanced/change_list.h"

#include <algorithm>

#include "base/text.h"
#include "engine/core/forms/conditions.h"
#include "engine/core/forms/list_controls.h"
#include "engine/core/forms/questions.h"
#include "engine/core/hii_strings.h"
#include "engine/text/screen/color_escapes.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/model/item_values.h"
#include "platform/uefi/services.h"
#include "resources/strings.h"

namespace {

constexpr EFI_GUID gChangeReviewFormSets[] = {SetupFormSetGuid, Guid("B04535E3-3004-4946-9EB7-149428983053")};
constexpr UINT16 gChangeReviewExcludedForms[] = {10005, 10022, 10023, 10024, 10025, 10039, 10074, 10075, 10252, 10268};
// The one form that is reviewed although it hangs under another form set's page.
constexpr UINT16 kReviewedAttachedFormId = 0x7000;

bool IsReviewed(const SETUP_PAGE_RECORD& page) {
  if (page.FormId == 0 || ((page.Flags & kPageAttached) && page.FormId != kReviewedAttachedFormId)) return false;
  return std::ranges::count(gChangeReviewFormSets, page.FormSetGuid()) != 0 &&
         std::ranges::count(gChangeReviewExcludedForms, page.FormId) == 0;
}

bool IsReviewed(const SETUP_CONTROL_RECORD& control) {
  return control.HasValue() && IsReviewed(*PageGetRecord(control.Page)) &&
         ControlGetSpecialKey(control) == kNoSpecialKey && ControlEvaluateCondition(control) != CONDITION_SUPPRESS;
}

// What the save writes besides the board's settings, where a line can name it: another driver's questions, and the
// slots of an order.
bool IsListedBesides(const SETUP_CONTROL_RECORD& control) {
  const SETUP_PAGE_RECORD* page = PageGetRecord(control.Page);
  if (!control.HasValue() || !page || page->FormId == 0 || ControlEvaluateCondition(control) == CONDITION_SUPPRESS) {
    return false;
  }
  return VariableIsOrder(control.Variable) || std::ranges::count(gChangeReviewFormSets, page->FormSetGuid()) == 0;
}

// A variable that the save writes with other bytes than setup found.
bool WillBeWritten(UINT32 index) {
  const UINT32 unwritten = kVariableScratch | kVariableNeverWritten | kVariableCacheOnly;
  if (VariableIsInRuns(index, kEngineVariables) || (gSetupVariableList[index].Flags & unwritten)) return false;
  return index < gVarCacheAtEntry.size() && !SameBytes(gVarCacheAtEntry[index], VarCacheView(index));
}

// A value that is no option counts as the first.
std::optional<std::u16string> OptionTextOf(const SETUP_CONTROL_RECORD& control, UINT64 value) {
  const CONTROL_OPTION_LIST list = IfrGetOptionList(control);
  if (list.Options.empty()) return std::nullopt;
  const auto found = std::ranges::find(list.Options, value, &CONTROL_OPTION::Value);
  const CONTROL_OPTION& option = found == list.Options.end() ? list.Options.front() : *found;
  return TextStripAnsiEscapes(GetHiiString(list.Handle, option.Text));
}

std::u16string FormatNumericText(const SETUP_CONTROL_RECORD& control, UINT64 value) {
  const NumberBase base = ControlNumberBase(control);
  if (base != NumberBase::SignedDecimal)
    return FormatWideString(base == NumberBase::Hexadecimal ? u"%x" : u"%d", value);
  const size_t unusedBits = 64 - 8 * std::min<size_t>(control.Width, sizeof(value));
  return FormatWideString(u"%d", static_cast<INT64>(value << unusedBits) >> unusedBits);
}

// Prompts that more than one reviewed page asks, such as each fan's "Fan Control".
std::vector<std::u16string> SharedPrompts() {
  std::vector<std::pair<std::u16string, UINTN>> asked;  // and the page
  ForEachControl([&asked](const SETUP_CONTROL_RECORD& control) {
    if (control.HasValue() && IsReviewed(*PageGetRecord(control.Page)))
      asked.emplace_back(ControlPromptText(control), control.Page);
  });
  std::ranges::sort(asked);
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  std::vector<std::u16string> shared;
  for (size_t at = 1; at < asked.size(); ++at) {
    if (asked[at].first == asked[at - 1].first) shared.push_back(asked[at].first);
  }
  return shared;
}

// A prompt that another page asks as well is followed by the title of its own page.
std::u16string ChangedSettingText(const SETUP_CONTROL_RECORD& control, const std::vector<std::u16string>& shared) {
  std::u16string prompt = ControlPromptText(control);
  if (std::ranges::count(shared, prompt) == 0) return prompt;
  return FormatWideString(GetHiiString(kStrNamedFor), prompt, PageTitleText(*PageGetRecord(control.Page)));
}

}  // namespace

std::u16string ControlPromptText(const SETUP_CONTROL_RECORD& control) {
  std::u16string prompt = GetHiiString(control.Handle, control.Prompt);
  prompt.erase(prompt.find_last_not_of(u' ') + 1);
  return prompt.erase(0, prompt.find_first_not_of(u' '));
}

std::optional<std::u16string> ControlValueText(const SETUP_CONTROL_RECORD& control, VariableCache& cache) {
  if (!control.HasValue() || control.Kind == CONTROL_KIND_PASSWORD) return std::nullopt;
  std::vector<UINT8> field(control.Width);
  if (EFI_ERROR(VarCacheCopyOut(cache, control.Variable, control.Offset, field))) return std::nullopt;
  UINT64 number = 0;
  CopyBytes(MutableBytesOf(number), field);
  switch (control.Kind) {
    case CONTROL_KIND_ONE_OF:
    case CONTROL_KIND_CHECKBOX: return OptionTextOf(control, number);
    case CONTROL_KIND_NUMERIC: return FormatNumericText(control, number);
    case CONTROL_KIND_STRING: return TextStripAnsiEscapes(WideTextIn(field));
    default: return std::nullopt;
  }
}

std::vector<std::u16string> ChangeListBuild() {
  std::vector<std::u16string> lines;
  std::vector<UINT32> named;
  const std::vector<std::u16string> shared = SharedPrompts();
  const auto list = [&](const SETUP_CONTROL_RECORD& control, const std::optional<std::u16string>& prompt = {}) {
    const auto before = ControlValueText(control, gVarCacheAtEntry);
    const auto after = ControlValueText(control, gVarCacheCurrent);
    if (!before || !after || before == after) return;
    named.push_back(control.Variable);
    const std::u16string setting = prompt ? *prompt : ChangedSettingText(control, shared);
    std::u16string line = FormatWideString(u"%s [%s]->[%s]", setting, *before, *after);
    if (std::ranges::count(lines, line) == 0) lines.push_back(std::move(line));
  };
  ForEachControl([&](const SETUP_CONTROL_RECORD& control) {
    if (IsReviewed(control)) list(control);
  });
  ForEachControl([&](const SETUP_CONTROL_RECORD& control) {
    const SETUP_SPECIAL_CONTROL_RECORD* special = nullptr;
    if (IsReviewed(control) || !IsListedBesides(control)) return;
    if (ControlGetSpecialKey(control, &special) != kListTemplateKey || !special) return list(control);
    // An order's slots are rows of their own, each with its number in its prompt.
    for (const ListInstance& slot : PageExpandListControl(control, *special)) list(*slot.Control, slot.Prompt);
  });
  // The review must not claim that nothing changes when the save is to write something, such as a password.
  for (UINT32 index = 0; index < gVarCacheCurrent.size(); ++index) {
    if (std::ranges::count(named, index) != 0 || !WillBeWritten(index)) continue;
    lines.push_back(GetHiiString(kStrOtherChanges));
    break;
  }
  return lines;
}

std::u16string ChangeTimeStamp() {
  EFI_TIME now{};
  Ignore(gRuntimeServices->GetTime(&now, nullptr));
  return FormatWideString(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.Year, now.Month, now.Day, now.Hour, now.Minute,
                          now.Second);
}
