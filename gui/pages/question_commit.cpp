#include "gui/pages/question_commit.h"

#include <tuple>

#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/questions.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/variables/save.h"
#include "gui/pages/launch.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/popups/password_popup.h"
#include "gui/pages/question_rows.h"
#include "gui/toolkit/render_manager.h"

namespace {

// Some drivers draw boxes of their own on the text console, and leave them there.
EFI_STATUS AskDriver(const SETUP_CONTROL_RECORD& control) {
  const EFI_STATUS status = ControlInvokeCallback(control, CallbackRequest::Changing);
  GetRenderManager().AddDirtyRect(GetRenderManager().GetScreenRect());
  return status;
}

void FollowLink(SETUP_CONTROL_RECORD& link) {
  const bool handled = PageSpecialControlActivate(link);
  if (link.DestinationPage == kNoPage) return;
  ControlBackupValue(nullptr);
  if (link.IsInteractive()) {
    const EFI_STATUS status = AskDriver(link);
    if (status != EFI_SUCCESS && status != EFI_UNSUPPORTED) return AdvancedPageOpenForm(link.Page);
  }
  if (!handled) AdvancedPageOpenForm(link.DestinationPage);
}

void RunAction(const SETUP_CONTROL_RECORD& action) {
  Ignore(ControlRouteActionConfig(action));  // most actions have no configuration string
  ControlBackupValue(nullptr);
  Ignore(ControlOfferChange(action));
}

EFI_STATUS WriteValue(const SETUP_CONTROL_RECORD& control, const WidgetValue& data) {
  switch (control.Kind) {
    case CONTROL_KIND_STRING: return ControlWriteText(control, data.AsText());
    case CONTROL_KIND_ONE_OF: {
      const std::vector<CONTROL_OPTION> options = IfrGetOptionList(control).Options;
      if (data.AsNumber() >= options.size()) return EFI_INVALID_PARAMETER;
      return ControlWriteNumber(control, options[data.AsNumber()].Value);
    }
    default: return ControlWriteNumber(control, data.AsNumber());
  }
}

// The first option of such a question only asks to choose another.
void DeleteChosenOption(const SETUP_CONTROL_RECORD& control, const WidgetValue& index) {
  if (index.AsNumber() == 0) return;
  const auto number = static_cast<UINT16>(ControlReadNumber(control));
  control.Variable == SETUP_VAR_DELETE_BOOT_OPTION ? BootOptionDelete(number) : DriverOptionDelete(number);
  AdvancedPageOpenForm(gActivePageIndex);
}

void Commit(const SETUP_CONTROL_RECORD& control, const WidgetValue& data) {
  ControlBackupValue(&control);
  if (EFI_ERROR(WriteValue(control, data)) || EFI_ERROR(ControlOfferChange(control))) return;
  if (control.NeedsReset()) gResetPending = true;
  switch (control.Variable) {
    case SETUP_VAR_LANGUAGE: PageAdoptLanguage(); break;
    case SETUP_VAR_DELETE_BOOT_OPTION:
    case SETUP_VAR_DELETE_DRIVER_OPTION: DeleteChosenOption(control, data); break;
  }
}

// A picker that was cancelled brings no data. A driver hears only of a value that it stores itself.
void CommitDateTime(const SETUP_CONTROL_RECORD& control, const WidgetValue& data) {
  EFI_TIME time{};
  if (!data || EFI_ERROR(ControlReadDateTime(control, time))) return;
  const EFI_TIME picked = data.AsTime();
  if (control.Kind == CONTROL_KIND_DATE) {
    std::tie(time.Year, time.Month, time.Day) = std::tie(picked.Year, picked.Month, picked.Day);
  } else {
    std::tie(time.Hour, time.Minute, time.Second) = std::tie(picked.Hour, picked.Minute, picked.Second);
  }
  ControlBackupValue(&control);
  if (EFI_ERROR(ControlWriteDateTime(control, time))) return;
  if ((IfrGetKindFlags(control.Opcode) & EFI_IFR_CLOCK_STORAGE) == 0) Ignore(ControlOfferChange(control));
}

}  // namespace

EFI_STATUS ControlOfferChange(const SETUP_CONTROL_RECORD& control) {
  if (!control.IsInteractive()) return EFI_SUCCESS;
  const EFI_STATUS status = AskDriver(control);
  return status == EFI_NOT_FOUND ? EFI_SUCCESS : status;
}

void PageQuestionActivate(PAGE_ITEM_NODE& node, const WidgetValue& data) {
  SETUP_CONTROL_RECORD& control = *node.Control;
  if (!control.Handle) return;
  if (control.IsRef()) return FollowLink(control);
  if (control.Kind == CONTROL_KIND_PASSWORD) return PasswordPopupShow(control);

  switch (control.Kind) {
    case CONTROL_KIND_ACTION: RunAction(control); break;
    case CONTROL_KIND_DATE:
    case CONTROL_KIND_TIME: CommitDateTime(control, data); break;
    default: Commit(control, data); break;
  }
  // The widget shows what was entered, which may have been refused or altered.
  node.Mark(PAGE_UPDATE_FULL);
  PageRefreshAfterChange();
}
