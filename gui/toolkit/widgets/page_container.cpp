#include "gui/toolkit/widgets/page_container.h"

#include "gui/toolkit/desktop.h"
#include "gui/toolkit/screen_root.h"
#include "gui/toolkit/widgets/focus_search.h"

namespace {

// What a page does with a key code. All but the first two move the focus, and are named for what follows at the end.
enum class Rule : UINT8 { Drop, Post, Wrap, PostAtEnd, WrapIfTopElsePost, WrapIfTopElseStop };

struct WrapPolicy {
  Rule Up;
  Rule Down;
  Rule Sideways;
  Rule Tab;
};

// By FOCUS_WRAP_MODE.
constexpr WrapPolicy kWrapPolicies[] = {
    {Rule::Wrap, Rule::Wrap, Rule::Wrap, Rule::Post},
    {Rule::WrapIfTopElsePost, Rule::WrapIfTopElsePost, Rule::WrapIfTopElsePost, Rule::Post},
    {Rule::Drop, Rule::Drop, Rule::PostAtEnd, Rule::Wrap},
    {Rule::Drop, Rule::Post, Rule::Wrap, Rule::Post},
    {Rule::Post, Rule::Drop, Rule::Wrap, Rule::Post},
    {Rule::Post, Rule::Post, Rule::Wrap, Rule::Post},
    {Rule::Drop, Rule::Drop, Rule::WrapIfTopElseStop, Rule::Post},
    {Rule::Post, Rule::Post, Rule::Post, Rule::Post},
    {Rule::Wrap, Rule::Wrap, Rule::Wrap, Rule::Wrap},
};

Rule RuleFor(FOCUS_WRAP_MODE mode, KEY_CODE code) {
  const WrapPolicy& policy = kWrapPolicies[mode];
  switch (code) {
    case KEY_CODE_UP: return policy.Up;
    case KEY_CODE_DOWN: return policy.Down;
    case KEY_CODE_LEFT:
    case KEY_CODE_RIGHT: return policy.Sideways;
    case KEY_CODE_TAB: return policy.Tab;
    default: return Rule::Drop;
  }
}

bool FocusEntry(FOCUS_MOVE move, FOCUS_MOVE atEnd) {
  CView* view = GetFocusList().MoveFocus(move);
  if (!view) view = GetFocusList().MoveFocus(atEnd);
  DesktopSetFocus(view);
  return view != nullptr;
}

}  // namespace

CPageContainer::CPageContainer(CView* parent) : CItemBase(parent) {
  SetKind(ObjectKind::PageContainer);
  mTransition.OnFinish = [this] { OnTransitionFinished(); };
}

CPageContainer::~CPageContainer() {
  if (mTransition.IsRunning()) gUiSettled = true;
}

void CPageContainer::ApplyAttributes(const AttributeList& list) {
  CItemBase::ApplyAttributes(list);
  if (const auto mode = list.Get(ATTR_FOCUS_WRAP_MODE)) {
    mWrapMode = *mode < std::size(kWrapPolicies) ? static_cast<FOCUS_WRAP_MODE>(*mode) : FOCUS_WRAP_TAB;
  }
  if (const auto ticks = list.Get(ATTR_PAGE_TIMER_PERIOD)) TimerServiceAddObjectTimer(mPageTimer, *ticks);
  if (list.Has(ATTR_CLIP_CHILDREN)) GetView()->SetClipChildren(true);
}

bool CPageContainer::OnAction(TUI_ACTION_CODE action) {
  return MoveFocusFor(action) || SendEvent(DesktopKeyEvent(action));
}

bool CPageContainer::MoveFocusFor(TUI_ACTION_CODE action) {
  switch (action) {
    case TUI_ACT_LEFT:
    case TUI_ACT_UP: return FocusEntry(FOCUS_MOVE_PREVIOUS, FOCUS_MOVE_LAST_ENABLED);
    case TUI_ACT_RIGHT:
    case TUI_ACT_DOWN:
    case TUI_ACT_NEXT_FIELD: return FocusEntry(FOCUS_MOVE_NEXT, FOCUS_MOVE_FIRST_ENABLED);
    case TUI_ACT_HOME: DesktopFocusFirst(); return true;
    case TUI_ACT_END: return FocusLastEntry();
    default: return false;
  }
}

bool CPageContainer::FocusLastEntry() {
  const Ref<CView> last = GetFocusList().MoveFocus(FOCUS_MOVE_LAST_ENABLED);
  if (!last) return false;
  DesktopSetFocus(last.Get());
  // So that a list around it scrolls to its end.
  OfferToAncestors(*last, TUI_ACT_END, GetView());
  return true;
}

void CPageContainer::OnKeyCode(KEY_CODE code) {
  CView& view = *GetView();
  if (mWrapMode == FOCUS_WRAP_TRANSPARENT) {
    view.PostKeyCodeToAncestor(code);
  } else if (code == VIEW_CODE_FOCUS_IN) {
    PassFocusUp(view);
    if (mWrapMode != FOCUS_WRAP_TAB) view.UpdateHighlight();
  } else if (code == VIEW_CODE_REDRAW) {
    view.Redraw();
    view.PostKeyCodeToAncestor(code);
  } else {
    Navigate(code);
  }
}

void CPageContainer::Navigate(KEY_CODE code) {
  if (mWrapMode == FOCUS_WRAP_ROWS) return NavigateRows(code);
  CView& view = *GetView();
  const bool topLevel = view.GetOwnedAncestor() == GetRootView();
  const Direction direction = DirectionOf(code);
  switch (const Rule rule = RuleFor(mWrapMode, code)) {
    case Rule::Drop: return;
    case Rule::Post: return view.PostKeyCodeToAncestor(code);
    case Rule::Wrap: return StepFocusAround(view, direction);
    default:
      if (topLevel && rule != Rule::PostAtEnd) return StepFocusAround(view, direction);
      if (!StepFocus(view, direction) && rule != Rule::WrapIfTopElseStop) view.PostKeyCodeToAncestor(code);
  }
}

// A page of a few rows, where a list among them hands on the codes that take the focus past its ends.
void CPageContainer::NavigateRows(KEY_CODE code) {
  CView& view = *GetView();
  switch (code) {
    case KEY_CODE_HOME: return DesktopSetFocus(FindFirstFocusable(view, Direction::Forward));
    case KEY_CODE_END: return DesktopSetFocus(FindFirstFocusable(view, Direction::Backward));
    case KEY_CODE_PAGE_UP: return StepFocusAround(view, Direction::Backward);
    case KEY_CODE_PAGE_DOWN: return StepFocusAround(view, Direction::Forward);
    default:
      if (RuleFor(mWrapMode, code) == Rule::Wrap) StepFocusAround(view, DirectionOf(code));
  }
}

void CPageContainer::OnPageTimer() { SendEvent({WIDGET_EVENT_TIMER}); }

void CPageContainer::StartTransition() {
  if (!mHome) mHome = {GetView()->GetX(), GetView()->GetY()};
  if (mFadeOut) GetView()->SetVisible(true);
  mTransition.Start();
  gUiSettled = false;
}

void CPageContainer::FinishTransition() {
  if (!mTransition.IsRunning()) return;
  mTransition.Stop();
  OnTransitionFinished();
}

void CPageContainer::OnTransitionProgress(double progress) {
  CView& view = *GetView();
  if (mFadeOut) {
    view.SetAlpha(static_cast<UINT8>(Interpolate(255, 0, progress)));
  } else {
    view.SetPosition(Interpolate(mHome->X + view.GetWidth(), mHome->X, progress), mHome->Y);
  }
}

// A page that was told to fade while it still slid in goes home too.
void CPageContainer::OnTransitionFinished() {
  CView& view = *GetView();
  if (std::exchange(mFadeOut, false)) {
    view.SetVisible(false);
    view.SetAlpha(255);
  }
  view.SetPosition(mHome->X, mHome->Y);
  gUiSettled = true;
}

CVelkSetupPageContainer::CVelkSetupPageContainer(CView* parent) : CPageContainer(parent) {
  SetKind(ObjectKind::SetupPageContainer);
}

void CVelkSetupPageContainer::OnKeyCode(KEY_CODE code) {
  if (code == KEY_CODE_LEFT || code == KEY_CODE_RIGHT) {
    if (CView* tabBar = FindTabBar()) tabBar->DispatchAction(ActionOfKeyCode(code));
  } else if (code == KEY_CODE_TAB) {
    GetView()->PostKeyCodeToAncestor(code);
  } else if (code == VIEW_CODE_FOCUS_IN) {
    PassFocusUp(*GetView());
    GetView()->UpdateHighlight();
    ReportFocusedItem();
  }
}

CView* CVelkSetupPageContainer::FindTabBar() const {
  for (CView& child : GetView()->Children()) {
    if (IsOfKind(&child, ObjectKind::HorizontalList)) return &child;
  }
  return nullptr;
}

void CVelkSetupPageContainer::ReportFocusedItem() {
  const CView* view = GetView()->GetFocusTarget();
  if (!IsOfKind(view, ObjectKind::PageContainer)) return;
  while (view->GetFocusTarget()) view = view->GetFocusTarget();
  if (const CItemBase* item = ItemOf(view)) {
    SendEvent({.Code = WIDGET_EVENT_ITEM_FOCUSED, .Item = item->GetCallbackContext()});
  }
}

void CSlidingPageContainer::OnKeyCode(KEY_CODE code) {
  if (code == VIEW_CODE_FOCUS_IN) {
    PassFocusUp(*GetView());
    GetView()->UpdateHighlight();
  } else if (code == KEY_CODE_TAB || (code >= KEY_CODE_LEFT && code <= KEY_CODE_DOWN)) {
    StepFocusAround(*GetView(), DirectionOf(code));
  }
}
