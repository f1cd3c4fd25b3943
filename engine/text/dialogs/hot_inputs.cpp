#include "engine/text/dialogs/hot_inputs.h"

#include "engine/core/forms/records.h"
#include "engine/text/screen/screen.h"

EFI_STATUS TUI_HOTKEY::HandleAction(TUI_ACTION& action) {
  if (!action.Matches(mKey)) return EFI_UNSUPPORTED;
  Report(TUI_REQUEST_NOTIFY{});
  action.ClearAction();
  return EFI_SUCCESS;
}

EFI_STATUS TUI_HOTCLICK::HandleAction(TUI_ACTION& action) {
  if (action.Kind != TUI_KIND_MOUSE || Row.ScreenColumns != gScreenColumns) return EFI_UNSUPPORTED;
  if (!PageGetRecord(mCurrentPage) || PageIsModal(mCurrentPage)) return EFI_UNSUPPORTED;
  const MOUSE_ACTION_DATA& mouse = action.Mouse;
  if (mouse.Column < Row.Left || mouse.Column > Row.Right || mouse.Row < Row.Top || mouse.Row > Row.Bottom) {
    return EFI_UNSUPPORTED;
  }
  Report(TUI_REQUEST_NOTIFY{});
  action.ClearAction();
  return EFI_SUCCESS;
}
