#include "engine/core/forms/refresh_events.h"

#include "base/event.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/questions.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/upper_layers.h"

namespace {

struct REFRESH_EVENT_ENTRY {
  EFI_HII_HANDLE Handle;
  Event Signal;
};

std::vector<REFRESH_EVENT_ENTRY> gRefreshEvents;

void RefreshEventNotify(const SETUP_CONTROL_RECORD& control) {
  Ignore(ControlLoadValue(control));
  if (control.IsInteractive()) {
    ControlBackupValue(&control);
    Ignore(ControlInvokeCallback(control, CallbackRequest::Changing));
  }
  if (gTextSetupPage == control.Page) gTuiRedraw.Redraw = true;
}

}  // namespace

void RefreshEventRegister(const SETUP_CONTROL_RECORD& control) {
  if (!(control.Flags & kControlRefreshEvent)) return;
  std::optional<EFI_GUID> group;
  for (IfrOpcode inner : control.Opcode.Scope()) {
    if (inner.Code() == IfrOp::RefreshId) group = inner.As<EFI_GUID>();
  }
  Event signal;
  if (!group || EFI_ERROR(signal.JoinGroup(*group, [&control] { RefreshEventNotify(control); }))) return;
  gRefreshEvents.push_back({control.Handle, std::move(signal)});
}

void RefreshEventsCloseFor(EFI_HII_HANDLE handle) {
  std::erase_if(gRefreshEvents, [&](const REFRESH_EVENT_ENTRY& entry) { return entry.Handle == handle; });
}

void RefreshEventsClose() { gRefreshEvents.clear(); }
