// Giving nodes their widgets, and keeping the widgets up to date.
#include "gui/pages/model/item_values.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_events.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/screen_root.h"

namespace {

using NodeStep = void (*)(PAGE_ITEM_NODE&);

bool InSight(const PAGE_ITEM_NODE& node) { return node.Class != ITEM_CLASS_FORM_PAGE || &node == gCurrentForm; }

// A step may call a driver, which may add or remove rows: hence no iterators.
void ForEachChildInSight(PAGE_ITEM_NODE& parent, const std::function<void(PAGE_ITEM_NODE&)>& visit) {
  for (size_t i = 0; i < parent.Children.size(); ++i) {
    PAGE_ITEM_NODE& child = *parent.Children[i];
    if (InSight(child)) visit(child);
  }
}

bool HasWork(const PAGE_ITEM_NODE& node) {
  return node.Update != PAGE_UPDATE_NONE || !node.ChildrenWithWork.empty() || !node.View;
}

void WalkInSight(PAGE_ITEM_NODE& node, NodeStep step) {
  step(node);
  ForEachChildInSight(node, [step](PAGE_ITEM_NODE& child) { WalkInSight(child, step); });
}

// Null while the parent has no widget.
CView* ViewToBuildIn(const PAGE_ITEM_NODE& node) {
  if (!node.Parent) return GetRootView();
  CItemBase* container = node.Parent->Widget();
  CView* content = container ? container->GetContentChild() : nullptr;
  if (content) return content;
  return node.Parent->View;
}

void CreateWidget(PAGE_ITEM_NODE& node) {
  if (CView* parent = ViewToBuildIn(node)) node.View = PageNodeCreateWidget(node.WidgetType, *parent);
}

bool WantsEvents(const PAGE_ITEM_NODE& node) {
  return !node.Parent || !node.Reactions.empty() || node.WidgetType == WIDGET_TYPE_SETUP_PAGE_CONTAINER;
}

void PageNodeBindWidget(PAGE_ITEM_NODE& node) {
  CItemBase* widget = node.Widget();
  if (!widget) return;
  widget->SetCallbackContext(&node);
  widget->ApplyAttributes(SkinBuildAttributeList(node));
  if (WantsEvents(node)) widget->SetEventCallback(PageNodeWidgetEventHandler);
}

void RegisterFocus(PAGE_ITEM_NODE& node) {
  CItemBase* widget = node.Widget();
  if (widget && &node.Root() == gShownPage) widget->RegisterFocus();
}

void PageNodeUpdateValue(PAGE_ITEM_NODE& node, CItemBase& widget) {
  if (node.Format == VALUE_FORMAT_NONE) return;
  node.Value = PageNodeGetValue(node);
  widget.SetValueFormat(node.Format);
  widget.SetBoundValue(node.Value);
}

void PageNodeUpdateState(PAGE_ITEM_NODE& node, CItemBase& widget) {
  node.State = PageNodeEvalCondition(node);
  widget.SetState(node.State);
  RegisterFocus(node);
}

void UpdateWidget(PAGE_ITEM_NODE& node) {
  const PAGE_UPDATE_LEVEL level = std::exchange(node.Update, PAGE_UPDATE_NONE);
  // Most nodes of a long form have nothing to do, and their widgets lie all over memory.
  if (level == PAGE_UPDATE_NONE) return;
  CItemBase* widget = node.Widget();
  if (!widget) return;
  if (level >= PAGE_UPDATE_FULL && node.ItemKind != ITEM_KIND_NONE) {
    widget->SetItemKind(node.ItemKind);
    widget->SetQuestionData(PageNodeGetQuestionInfo(node));
  }
  if (level >= PAGE_UPDATE_VALUE) PageNodeUpdateValue(node, *widget);
  if (level >= PAGE_UPDATE_FULL) widget->SetClickable(PageNodeIsClickable(node));
  if (level >= PAGE_UPDATE_STATE) PageNodeUpdateState(node, *widget);
}

void PageNodeRefresh(PAGE_ITEM_NODE& node) {
  node.Update = PAGE_UPDATE_FULL;
  UpdateWidget(node);
}

}  // namespace

AttributeList SkinBuildAttributeList(const PAGE_ITEM_DESCRIPTOR& item) {
  AttributeList list;
  for (const SKIN_STYLE_ROW& row : item.Key.Rows()) list.Append(row.ScaledToScreen());
  for (const SKIN_STYLE_ROW& row : item.ExtraAttributes) list.Append(row.ScaledToScreen());
  return list;
}

void PageTreeCreateWidgets(PAGE_ITEM_NODE* node) {
  if (!node || node->View) return;
  const LayoutHold hold;
  for (NodeStep step : {CreateWidget, PageNodeBindWidget, PageNodeRefresh}) WalkInSight(*node, step);
}

void PageTreeDetachWidgets(PAGE_ITEM_NODE* node) {
  if (!node || !node->View) return;
  CView& top = *node->View;
  PageTreeForEach(*node, [](PAGE_ITEM_NODE& item) {
    // The widget may be the one whose event led here, and lives on until that has been handled.
    if (CItemBase* widget = item.Widget()) widget->SetCallbackContext(nullptr);
    item.View = nullptr;
    item.MarkAncestors();
  });
  DesktopResetPointerHover(top);
  top.RemoveFromParent();
}

void PageTreeApplyUpdates(PAGE_ITEM_NODE* node) {
  // A tree that was never shown has nothing to update.
  if (!node || (!node->Parent && !node->View)) return;
  const LayoutHold hold;
  if (node->Update == PAGE_UPDATE_RECREATE) PageTreeDetachWidgets(node);
  if (!node->View) return PageTreeCreateWidgets(node);
  UpdateWidget(*node);
  // A step may call a driver, which may add rows or remove them: the list grows only at its end, and a row removed
  // leaves a null in its place.
  std::vector<PAGE_ITEM_NODE*>& listed = node->ChildrenWithWork;
  for (size_t i = 0; i < listed.size(); ++i) {
    PAGE_ITEM_NODE* child = listed[i];
    if (child && InSight(*child) && HasWork(*child)) PageTreeApplyUpdates(child);
  }
  // A form that is out of sight keeps its work for when it is shown.
  std::erase_if(listed, [](PAGE_ITEM_NODE* child) {
    if (!child) return true;
    if (HasWork(*child)) return false;
    child->Listed = false;
    return true;
  });
}

void PageTreeRefreshValues(PAGE_ITEM_NODE* node) {
  if (!node) return;
  PageTreeForEach(*node, [](PAGE_ITEM_NODE& item) {
    if (item.ItemKind != ITEM_KIND_NONE) item.Mark(PAGE_UPDATE_FULL);
    if (item.Format != VALUE_FORMAT_NONE) item.Mark(PAGE_UPDATE_VALUE);
    if (item.Control || item.GetState) item.Mark(PAGE_UPDATE_STATE);
  });
}

void PageTreeRefreshNow(PAGE_ITEM_NODE* node) {
  PageTreeRefreshValues(node);
  PageTreeApplyUpdates(node);
}

void PageTreeRegisterFocus(PAGE_ITEM_NODE* node) {
  if (node) WalkInSight(*node, RegisterFocus);
}
