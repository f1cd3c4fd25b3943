#include "gui/pages/board/settings_listing.h"

#include <algorithm>

#include "base/format.h"
#include "engine/core/forms/conditions.h"
#include "engine/core/forms/questions.h"
#include "gui/pages/advanced/change_list.h"

namespace {

constexpr UINT16 gOcSettingExcludedForms[] = {10005, 10022, 10023, 10024, 10025, 10026, 10027,
                                              10039, 10074, 10075, 10252, 10268, 10478};
constexpr size_t kLongestLine = 99;

bool IsListed(const SETUP_PAGE_RECORD& page) {
  return page.FormId != 0 && !(page.Flags & kPageAttached) && page.FormSetGuid() == SetupFormSetGuid &&
         std::ranges::count(gOcSettingExcludedForms, page.FormId) == 0;
}

bool IsListed(const SETUP_CONTROL_RECORD& control) {
  return control.HasValue() && IsListed(*PageGetRecord(control.Page)) &&
         ControlGetSpecialKey(control) == kNoSpecialKey && ControlEvaluateCondition(control) != CONDITION_SUPPRESS;
}

}  // namespace

std::u16string OcProfileSettingsCollect() {
  std::u16string lines;
  ForEachControl([&lines](const SETUP_CONTROL_RECORD& control) {
    const auto value = IsListed(control) ? ControlValueText(control, gVarCacheCurrent) : std::nullopt;
    if (value)
      lines += FormatWideString(u"%s [%s]", ControlPromptText(control), *value).substr(0, kLongestLine) + u"\r\n";
  });
  return lines.empty() ? lines : u"\uFEFF" + ChangeTimeStamp() + u"\r\n" + lines;
}
