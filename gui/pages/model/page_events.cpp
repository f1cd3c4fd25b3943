#include "gui/pages/model/page_events.h"

#include "gui/pages/model/page_show.h"
#include "gui/pages/model/setup_layer.h"
#include "platform/uefi/console.h"

bool gPickerIdle = true;

namespace {

bool React(PAGE_ITEM_NODE& node, WIDGET_EVENT_CODE code, WidgetEvent& event) {
  bool reacted = false;
  for (const auto& reaction : node.Reactions) {
    if (reaction.Code != code) continue;
    reaction.Handler(node, event);
    reacted = true;
  }
  return reacted;
}

// An open list keeps Esc from its containers, so the climb to the root is made here.
void HandleCancel(PAGE_ITEM_NODE& node, WidgetEvent& event) {
  if (React(node, WIDGET_EVENT_CANCEL, event)) return;
  if (node.Parent) return HandleCancel(*node.Parent, event);
  if (node.Class == ITEM_CLASS_POPUP_FRAME) PageDismiss();
}

void HandleTimer(PAGE_ITEM_NODE& node, WidgetEvent& event) {
  if (event.Data) gPickerIdle = event.Data.AsNumber() != PICKER_OPENED;
  if (&node.Root() == gShownPage) React(node, WIDGET_EVENT_TIMER, event);
}

// Keys climb to the root, which has the last word. A function key opens pop-ups, which must wait for an answer.
bool HandleKey(PAGE_ITEM_NODE& node, WidgetEvent& event) {
  const bool reacted = React(node, WIDGET_EVENT_KEY, event);
  if (!reacted && node.Parent) return false;
  if (event.MayWait && (event.Key.ScanCode == SCAN_F12 || (!reacted && !gModalPopup))) {
    GraphicalHotKeyDispatch(event.Key);
  }
  return true;
}

}  // namespace

void PageNodeWidgetEventHandler(PAGE_ITEM_DESCRIPTOR* descriptor, WidgetEvent& event) {
  if (!descriptor) return;
  auto& node = static_cast<PAGE_ITEM_NODE&>(*descriptor);
  switch (event.Code) {
    case WIDGET_EVENT_CANCEL:
      HandleCancel(node, event);
      event.Handled = true;
      break;
    case WIDGET_EVENT_TIMER: HandleTimer(node, event); break;
    case WIDGET_EVENT_ITEM_FOCUSED: gFocusDescriptor = static_cast<PAGE_ITEM_NODE*>(event.Item); break;
    case WIDGET_EVENT_FOCUS_CHANGE:
    case WIDGET_EVENT_ACTIVATE:
    case WIDGET_EVENT_FOCUS_IN:
    case WIDGET_EVENT_FOCUS_OUT:
    case WIDGET_EVENT_POINTER_ENTER:
    case WIDGET_EVENT_POINTER_LEAVE:
    case WIDGET_EVENT_EDIT_BEGIN:
    case WIDGET_EVENT_LABEL_CLICK: event.Handled = React(node, event.Code, event); break;
    default: event.Handled = HandleKey(node, event); break;
  }
}
