#include "gui/pages/live_refresh.h"

#include <algorithm>
#include <vector>

#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/questions.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_events.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/pointer_adapter.h"
#include "gui/pages/question_rows.h"
#include "gui/toolkit/widgets/ui_settled.h"

namespace {

// Such an action has its driver rewrite the texts of the row above it.
bool RefreshAction(PAGE_ITEM_NODE& node) {
  const SETUP_CONTROL_RECORD& control = *node.Control;
  node.Mark(PAGE_UPDATE_VALUE);
  if (IfrGetSuppressIfValue(control) != kRefreshingActionKey) return true;

  const auto& rows = node.Parent->Parent->Children;
  const auto row = std::ranges::find(rows, node.Parent, &std::unique_ptr<PAGE_ITEM_NODE>::get);
  if (row != rows.begin()) PageTreeRefreshValues(row[-1].get());
  return !control.IsInteractive() || !EFI_ERROR(ControlInvokeFormCallback(control));
}

// The driver answers by rewriting the question's option texts.
bool RefreshReading(const SETUP_CONTROL_RECORD& control) {
  if (gCurrentForm->Page->FormId == kMonitorFormId && PointerIsBusy()) return false;
  if (control.IsInteractive() && control.Kind != CONTROL_KIND_STRING) {
    ControlBackupValue(nullptr);
    Ignore(ControlInvokeCallback(control, CallbackRequest::Changing));
  }
  return true;
}

bool RefreshReadout(PAGE_ITEM_NODE& node) {
  if (PointerIsBusy() || !node.View || !node.View->IntersectsScreen()) return false;
  node.Mark(PAGE_UPDATE_VALUE);
  return true;
}

bool RefreshQuestion(PAGE_ITEM_NODE& node) {
  const SETUP_CONTROL_RECORD& control = *node.Control;
  if (control.Kind == CONTROL_KIND_ACTION) return RefreshAction(node);
  if (node.RefreshInterval != 0) return RefreshReading(control);
  // A clock or a text has no value to load: it is read when it is shown.
  return !control.HasValue() || !EFI_ERROR(ControlLoadValue(control));
}

bool Tick(PAGE_ITEM_NODE& node) {
  if (node.RefreshCountdown == 0 || --node.RefreshCountdown != 0) return false;
  node.RefreshCountdown = node.RefreshInterval != 0 ? node.RefreshInterval : ControlRefreshSeconds(*node.Control);
  if (!gUiSettled) return false;
  if (node.Class == ITEM_CLASS_DRAM_VALUE) return RefreshReadout(node);
  if (!node.Control->Handle || !RefreshQuestion(node)) return false;
  PageTreeRecheckStates(*node.Parent, true);
  return true;
}

bool IsWithin(const PAGE_ITEM_NODE& node, const PAGE_ITEM_NODE& form) {
  for (const PAGE_ITEM_NODE* above = &node; above; above = above->Parent) {
    if (above == &form) return true;
  }
  return false;
}

// The nodes of the form that count down, in the order of a walk over it. Most rows of a long form never refresh, so the
// form is walked again only when a tree has changed.
struct CountingNodes {
  const PAGE_ITEM_NODE* Form = nullptr;
  UINT64 Shape = 0;
  std::vector<PAGE_ITEM_NODE*> Nodes;

  void Find(PAGE_ITEM_NODE& form) {
    if (Form == &form && Shape == PageTreeShapeCount()) return;
    Nodes.clear();
    PageTreeForEach(form, [this](PAGE_ITEM_NODE& node) {
      if (node.RefreshCountdown != 0) Nodes.push_back(&node);
    });
    Form = &form;
    Shape = PageTreeShapeCount();
  }
};

CountingNodes gCounting;

}  // namespace

UINT8 ControlRefreshSeconds(const SETUP_CONTROL_RECORD& control) {
  const int value = control.RefreshValue();
  if (value == 0 || control.Kind == CONTROL_KIND_ACTION) return value;
  const bool isClock = control.Kind == CONTROL_KIND_DATE || control.Kind == CONTROL_KIND_TIME;
  return std::max(1, value / (isClock ? 5 : 10));
}

bool PageTreeRefreshTick(PAGE_ITEM_NODE& node) {
  bool changed = Tick(node);
  for (size_t i = 0; i < node.Children.size(); ++i) changed |= PageTreeRefreshTick(*node.Children[i]);
  return changed;
}

void PageRefreshLiveQuestions() {
  if (!gCurrentForm || !gPickerIdle) return;
  PAGE_ITEM_NODE& form = *gCurrentForm;
  gCounting.Find(form);
  const UINT64 shape = PageTreeShapeCount();
  bool changed = false;
  // A driver that was asked may have changed the form: what left it is passed over.
  for (PAGE_ITEM_NODE* node : std::vector(gCounting.Nodes)) {
    if (PageTreeShapeCount() == shape || IsWithin(*node, form)) changed |= Tick(*node);
  }
  if (changed) PageTreeApplyUpdates(gCurrentForm);
}
