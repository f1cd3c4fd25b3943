#include "engine/text/application/controls/overrides.h"

#include "engine/text/application/controls/clock_controls.h"
#include "engine/text/application/controls/numeric_control.h"

namespace {

template <typename Class>
EFI_STATUS MethodReturnUnsupported(Class&) {
  return EFI_UNSUPPORTED;
}

EFI_STATUS TuiDateControlOverrideAction(TUI_CLOCK_CONTROL& control, TUI_ACTION& action) {
  return control.Handle(action, {.WholeRowIsClickable = true, .WritesTypedDigits = false});
}

EFI_STATUS TuiTimeControlOverrideAction(TUI_CLOCK_CONTROL& control, TUI_ACTION& action) {
  return control.Handle(action, {.WholeRowIsClickable = true});
}

EFI_STATUS TuiNumericControlOverrideAction(TUI_NUMERIC_CONTROL& control, TUI_ACTION& action) {
  return action.Kind == TUI_KIND_TIMER ? control.TUI_FORM_CONTROL::HandleAction(action) : EFI_UNSUPPORTED;
}

}  // namespace

void TuiInstallDateTimeOverrides() {
  gTuiDateControlClass = {MethodReturnUnsupported, TuiDateControlOverrideAction};
  gTuiTimeControlClass.HandleAction = TuiTimeControlOverrideAction;
  gTuiNumericControlClass = {MethodReturnUnsupported, TuiNumericControlOverrideAction};
}
