#include "engine/core/forms/hidden_forms.h"

#include <algorithm>

#include "engine/core/forms/records.h"

void SetupHideConfiguredForms() {
  for (const auto& page : gSetupPageList) {
    const auto isPage = [&page](const FormName& form) {
      return page->FormId == form.FormId && page->FormSetGuid() == form.FormSet;
    };
    if (std::ranges::any_of(gHiddenFormTable, isPage)) page->Parent = 0;
    if (std::ranges::any_of(gFlaggedFormTable, isPage)) page->Flags = (page->Flags | kPageNotTopLevel) & ~kPageAttached;
  }
}
