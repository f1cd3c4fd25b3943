#include "gui/pages/model/page_show.h"

#include "gui/pages/model/page_tree.h"
#include "gui/pages/model/setup_layer.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/event_listener.h"
#include "gui/toolkit/overlay.h"
#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/screen_root.h"
#include "gui/toolkit/timer_service.h"

PAGE_ITEM_NODE* gShownPage;
PAGE_ITEM_NODE* gCurrentPage;
PAGE_ITEM_NODE* gFocusDescriptor;
PAGE_ITEM_NODE* gModalPopup;

namespace {

constexpr UINT32 kPageTimerTicks = 1000 / TIMER_SERVICE_TICK_MS;

std::unique_ptr<CWidgetTimer> gPageTimer;
bool gOverlaySuspended;

// Views that are no tree's, such as the overlay window, are left alone.
void HideTree(CView& view) {
  const CItemBase* widget = ItemOf(&view);
  if (widget && widget->GetCallbackContext()) view.SetVisible(false);
}

void Raise(CView& view, bool alone) {
  bool above = false;
  for (CView& other : GetRootView()->Children()) {
    if (&other == &view) {
      above = view.GetVisible();
    } else if (above || alone) {
      HideTree(other);
    }
  }
  view.SetVisible(true);
  if (view.GetNextSibling()) view.BringToFront();
}

void PointTimerAt(CView& view) {
  if (!gPageTimer) {
    gPageTimer = std::make_unique<CWidgetTimer>();
    TimerServiceAddWidgetTimer(*gPageTimer, view, kPageTimerTicks);
  }
  gPageTimer->Target = &view;
}

void PlaceFocus(PAGE_ITEM_NODE& tree, const PAGE_ITEM_DESCRIPTOR* focus) {
  if (const PAGE_ITEM_NODE* node = PageNodeFindByDescriptor(&tree, focus)) DesktopSetFocus(node->View);
  if (!GetFocusList().GetFocused()) DesktopSetFocus(tree.LastFocus);
  GetFocusList().EnsureFocus();
}

void ArrangeOverlay(bool hide) {
  if (hide ? OverlayIsShown() : gOverlaySuspended) {
    OverlayToggle();
    gOverlaySuspended = hide;
  }
  if (OverlayIsShown()) OverlayBringToFront();
}

void RunLoop(PAGE_ITEM_NODE& tree, const PAGE_ITEM_DESCRIPTOR* focus) {
  CDesktopManager& desktop = GetDesktopManager();
  PAGE_ITEM_NODE* const outerPopup = std::exchange(gModalPopup, &tree);
  const bool outerExit = desktop.ModalExit;
  PageShow(&tree, focus);
  desktop.LeftHeld = false;
  DesktopRunModalLoop();
  desktop.ModalExit = outerExit;
  gModalPopup = outerPopup;
}

}  // namespace

void PageShow(PAGE_ITEM_NODE* tree, const PAGE_ITEM_DESCRIPTOR* focus) {
  if (!tree) return;
  TooltipHide();

  const bool changes = tree != gShownPage;
  if (changes) {
    if (gShownPage) gShownPage->LastFocus = GetFocusList().GetFocused();
    DesktopCancelPointerPress();
    DesktopClearFocus();
    gShownPage = nullptr;  // so that the focus list is filled in one go, in the tree's order
  }
  PageTreeCreateWidgets(tree);
  PageTreeApplyUpdates(tree);
  gShownPage = tree;
  if (changes) PageTreeRegisterFocus(tree);

  CView& view = *tree->View;
  Raise(view, tree->Class == ITEM_CLASS_SCREEN);
  PointTimerAt(view);
  GetRenderManager().DefaultActionView = &view;
  PlaceFocus(*tree, focus);
  ArrangeOverlay(tree->HidesOverlay);
}

void PageMakeCurrent(PAGE_ITEM_NODE* page) {
  gCurrentPage = gFocusDescriptor = page;
  PageShow(page);
}

void PageShowCurrent() {
  if (gModalPopup) return PageShow(gModalPopup, gModalPopup == gCurrentPage ? gFocusDescriptor : nullptr);
  PageShow(gCurrentPage, gFocusDescriptor);
}

void PageDismiss() {
  if (gModalPopup && gModalPopup == gShownPage) return PageEndModal();
  PageShowCurrent();
}

void PageRunModal(PAGE_ITEM_NODE& tree, const PAGE_ITEM_DESCRIPTOR* focus) {
  RunLoop(tree, focus);
  PageShowCurrent();
}

void PageEndModal() { GetDesktopManager().ModalExit = true; }

void PageDrawOnce(PAGE_ITEM_NODE& tree) {
  gModalSinglePass = true;
  RunLoop(tree, nullptr);
  gModalSinglePass = false;
}

void PageDrawOnly(PAGE_ITEM_NODE& tree) {
  PageShow(&tree);
  ListenerQueueFlush();
  GetRenderManager().UpdateScreen();
}

void PageRebuildFocus() {
  DesktopClearFocus();
  PageTreeRegisterFocus(gShownPage);
}

void PageShowEnd() {
  gPageTimer.reset();
  gOverlaySuspended = false;
}
