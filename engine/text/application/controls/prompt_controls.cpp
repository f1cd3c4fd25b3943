#include "engine/text/application/controls/prompt_controls.h"

#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/questions.h"
#include "engine/core/variables/save.h"
#include "engine/text/boot_road.h"
#include "engine/text/screen/drawing.h"

void TUI_LABEL_CONTROL::Paint() { DrawPrompt(Prompt(), Width, ValueAttribute(Focused)); }

EFI_STATUS TUI_LABEL_CONTROL::OnInput(TUI_ACTION& action) {
  if (action.Kind != TUI_KIND_KEY || action.Code() != TUI_ACT_SELECT) return EFI_UNSUPPORTED;
  Report(TUI_REQUEST_NOTIFY{});
  return EFI_SUCCESS;
}

void TUI_SUBMENU_CONTROL::Paint() {
  constexpr std::u16string_view kMarker = u"► ";
  ScreenDrawString(Column - kMarker.size(), Row, kMarker, PromptAttribute());
  DrawPrompt(Prompt(), Width, PromptAttribute());
}

EFI_STATUS TUI_SUBMENU_CONTROL::OnInput(TUI_ACTION& action) {
  if (!Focused || CodeFor(action) != TUI_ACT_SELECT) return EFI_UNSUPPORTED;
  if (Record.IsInteractive()) {
    const EFI_STATUS answer = ControlInvokeCallback(Record, CallbackRequest::Changing);
    if (answer != EFI_SUCCESS && answer != EFI_UNSUPPORTED) return EFI_SUCCESS;
  }
  Report(TUI_REQUEST_GOTO_PAGE{Record.DestinationPage});
  SpecialControlRunAction(Record);
  return EFI_SUCCESS;
}

EFI_STATUS TUI_ACTION_CONTROL::OnInput(TUI_ACTION& action) {
  if (CodeFor(action) != TUI_ACT_SELECT) return EFI_UNSUPPORTED;
  if (Record.NeedsReset()) gResetPending = true;
  Ignore(ControlRouteActionConfig(Record));
  if (Record.IsInteractive()) {
    ControlBackupValue(nullptr);
    Ignore(ControlInvokeCallback(Record, CallbackRequest::Changing));
  }
  return EFI_SUCCESS;
}

// Without a refresh interval the counter wraps, so such an action is due every 256 ticks.
EFI_STATUS TUI_ACTION_CONTROL::OnTick() {
  if (--mRefreshCounter != 0) return EFI_UNSUPPORTED;
  mRefreshCounter = Record.RefreshValue();
  const bool refreshes = Record.IsInteractive() && IfrGetSuppressIfValue(Record) == kRefreshingActionKey;
  return refreshes ? ControlInvokeFormCallback(Record) : EFI_SUCCESS;
}

EFI_STATUS TUI_RESET_BUTTON_CONTROL::OnInput(TUI_ACTION& action) {
  if (action.Code() != TUI_ACT_SELECT || Record.Opcode.Code() != IfrOp::ResetButton) return EFI_UNSUPPORTED;
  return PageApplyDefaultStore(Record, Record.QuestionId);
}
