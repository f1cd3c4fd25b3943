#include "engine/text/application/control_classes.h"

#include <algorithm>

#include "engine/core/variables/save.h"
#include "engine/text/application/application.h"
#include "engine/text/application/controls/clock_controls.h"
#include "engine/text/application/controls/numeric_control.h"
#include "engine/text/application/controls/ordered_list_control.h"
#include "engine/text/application/controls/page_tabs_control.h"
#include "engine/text/application/controls/prompt_controls.h"
#include "engine/text/application/controls/string_control.h"
#include "engine/text/application/controls/text_control.h"
#include "engine/text/security/password_control.h"

namespace {

void ControlRequestGotoPage(const SETUP_CONTROL_RECORD& link, const TUI_CONTROL_REQUEST& request) {
  const auto* destination = std::get_if<TUI_REQUEST_GOTO_PAGE>(&request);
  if (!destination || !gTuiApplication->ShowPage(destination->Page, PageChange::PageEntered)) return;
  if (link.TargetQuestion != 0) gTuiApplication->CurrentPage().FocusQuestion(link.TargetQuestion);
}

void ControlRequestSelectTab(const SETUP_CONTROL_RECORD&, const TUI_CONTROL_REQUEST& request) {
  const auto* tab = std::get_if<TUI_REQUEST_SELECT_TAB>(&request);
  if (tab) gTuiApplication->ShowPage(tab->Page, PageChange::TabSelected);
}

void ControlRequestStoreValue(const SETUP_CONTROL_RECORD& question, const TUI_CONTROL_REQUEST& request) {
  const auto* store = std::get_if<TUI_REQUEST_STORE_VALUE>(&request);
  if (!store || store->Variable >= gSetupVariableList.size()) return;
  const auto& [variable, offset, value] = *store;
  Ignore(VarCacheWriteField(variable, offset, value.size(), value.data()));
  // That write stores the language and reads it back, which may have undone the choice.
  if (variable == SETUP_VAR_LANGUAGE) Ignore(VarCacheWriteFieldQuiet(variable, offset, value.size(), value.data()));
  if (question.NeedsReset()) gResetPending = true;
}

template <typename Class>
std::unique_ptr<TUI_CONTROL> Make() {
  return std::make_unique<Class>();
}

struct CONTROL_CLASS_MAP_ROW {
  CONTROL_KIND Kind;
  std::unique_ptr<TUI_CONTROL> (*Create)();
  void (*OnRequest)(const SETUP_CONTROL_RECORD&, const TUI_CONTROL_REQUEST&) = nullptr;
};

constexpr CONTROL_CLASS_MAP_ROW gControlClassMap[] = {
    {CONTROL_KIND_PAGE_TABS, Make<TUI_PAGE_TABS_CONTROL>, ControlRequestSelectTab},
    {CONTROL_KIND_REF, Make<TUI_SUBMENU_CONTROL>, ControlRequestGotoPage},
    {CONTROL_KIND_LABEL, Make<TUI_LABEL_CONTROL>},
    {CONTROL_KIND_TEXT, Make<TUI_TEXT_CONTROL>},
    {CONTROL_KIND_STRING, Make<TUI_STRING_CONTROL>, ControlRequestStoreValue},
    {CONTROL_KIND_DATE, Make<TUI_DATE_CONTROL>},
    {CONTROL_KIND_TIME, Make<TUI_TIME_CONTROL>},
    {CONTROL_KIND_ONE_OF, Make<TUI_ONE_OF_CONTROL>, ControlRequestStoreValue},
    {CONTROL_KIND_CHECKBOX, Make<TUI_ONE_OF_CONTROL>, ControlRequestStoreValue},
    {CONTROL_KIND_SUBTITLE, Make<TUI_TEXT_AREA>},
    {CONTROL_KIND_NUMERIC, Make<TUI_NUMERIC_CONTROL>, ControlRequestStoreValue},
    {CONTROL_KIND_ORDERED_LIST, Make<TUI_ORDERED_LIST_CONTROL>, ControlRequestStoreValue},
    {CONTROL_KIND_PASSWORD, Make<TUI_PASSWORD_CONTROL>, ControlRequestStorePassword},
    {CONTROL_KIND_ACTION, Make<TUI_ACTION_CONTROL>},
    {CONTROL_KIND_RESET_BUTTON, Make<TUI_RESET_BUTTON_CONTROL>},
};

}  // namespace

std::unique_ptr<TUI_CONTROL> TuiControlCreate(const SETUP_CONTROL_RECORD& record) {
  const auto* row = std::ranges::find(gControlClassMap, record.Kind, &CONTROL_CLASS_MAP_ROW::Kind);
  if (row == std::end(gControlClassMap)) return nullptr;
  std::unique_ptr<TUI_CONTROL> control = row->Create();
  if (EFI_ERROR(control->Initialize(record))) return nullptr;
  if (row->OnRequest) {
    control->SetCallback([row, &own = control->Record](const auto& request) { row->OnRequest(own, request); });
  }
  return control;
}
