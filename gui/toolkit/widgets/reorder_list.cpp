#include "gui/toolkit/widgets/reorder_list.h"

#include "base/byte_reader.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/ui_scale.h"

void CReorderLayout::SetTags(std::vector<UINT16> tags) {
  mTags = std::move(tags);
  for (size_t index = 0; index < std::min(mTags.size(), mOrder.size()); ++index) mOrder[index]->SetTag(mTags[index]);
}

void CReorderLayout::OnChildAdded(CView& view, CView& child) {
  if (mOrder.size() < mTags.size()) child.SetTag(mTags[mOrder.size()]);
  CSwappingLayout::OnChildAdded(view, child);
}

void CReorderLayout::Arrange(CView& view) {
  const bool vertical = SwapAxis == Axis::Vertical;
  INT32 position = StartOffset;
  INT32 end = 0;
  for (CView* child : mOrder) {
    if (!child->GetVisible()) continue;
    Place(*child, vertical ? child->GetX() : position, vertical ? position : child->GetY());
    end = position + SizeOf(*child);
    position = end + Spacing;
  }
  for (const CView* child : mOrder) {
    LimitDrag(*child, {StartOffset, StartOffset, end, end}, vertical ? DragAxes::Vertical : DragAxes::Horizontal);
  }
  const INT32 length = end == 0 ? 0 : end + StartOffset;
  if (length != SizeOf(view)) vertical ? view.SetHeight(length) : view.SetWidth(length);
}

CReorderListContainer::CReorderListContainer(CView* parent)
    : CItemBase(parent),
      mScrollBar(Create<CScrollBar>(GetInnerView(), Axis::Vertical)),
      mContent(Create<CView>(mScrollBar.GetView())),
      mLayout(mContent.SetLayout<CReorderLayout>()) {
  mScrollBar.SetContent(mContent);
}

void CReorderListContainer::ApplyAttributes(const AttributeList& list) {
  CItemBase::ApplyAttributes(list);
  if (HasOrientation()) {
    const auto scale = IsVertical() ? ScaleY : ScaleX;
    mLayout.SwapAxis = IsVertical() ? Axis::Vertical : Axis::Horizontal;
    mLayout.StartOffset = scale(mLayoutValues.StartOffset);
    mLayout.Spacing = scale(mLayoutValues.Spacing);
  }
  FitWindow();
  mContent.RunLayout();
}

// Across the axis the window may be larger than the list, which leaves room for the thumb beside the children.
void CReorderListContainer::FitWindow() {
  const INT32 width = GetView()->GetWidth() + (IsVertical() ? mLayoutValues.ExtentExtra : -2 * GetInnerMarginX());
  const INT32 height = GetView()->GetHeight() + (IsVertical() ? -2 * GetInnerMarginY() : mLayoutValues.ExtentExtra);
  GetInnerView()->SetSize(width, height);
  mScrollBar.GetView()->SetSize(width, height);
  IsVertical() ? mContent.SetWidth(width) : mContent.SetHeight(height);
}

void CReorderListContainer::ResetLayout() {
  mContent.RunLayout();
  mContent.SetPosition(0, 0);
}

void CReorderListContainer::SetBoundValue(WidgetValue value) {
  CItemBase::SetBoundValue(std::move(value));
  std::vector<UINT16> tags(mBoundValue.AsBytes().size() / sizeof(UINT16));
  ByteReader reader(mBoundValue.AsBytes());
  for (UINT16& tag : tags) tag = reader.LittleEndian16();
  mLayout.SetTags(std::move(tags));
}

void CReorderListContainer::OnPointerUp(const PointerEvent&) {
  if (mLayout.Order().empty()) return;
  mLayout.LinkFocusChain(mContent);
  GetFocusList().Reorder(mLayout.Order());
  std::vector<UINT16> tags;
  for (const CView* child : mLayout.Order()) tags.push_back(static_cast<UINT16>(child->GetTag()));
  if (HasOwner()) SendEvent({WIDGET_EVENT_ACTIVATE, WidgetValue::FromBytes(ElementBytes(tags))});
}

void CReorderListContainer::OnKeyCode(KEY_CODE code) {
  CView& view = *GetView();
  if (code == VIEW_CODE_FOCUS_OUT) return;
  if (code == VIEW_CODE_FOCUS_IN) {
    PassFocusUp(view);
    return view.UpdateHighlight();
  }
  const TUI_ACTION_CODE action = ActionOfKeyCode(code);
  const bool sideways = code == KEY_CODE_LEFT || code == KEY_CODE_RIGHT;
  if (action == TUI_ACT_NONE || code == KEY_CODE_TAB || sideways == IsVertical())
    return view.PostKeyCodeToAncestor(code);
  OnAction(action);
}

bool CReorderListContainer::OnAction(TUI_ACTION_CODE action) {
  switch (action) {
    case TUI_ACT_LEFT:
    case TUI_ACT_UP: Step(Direction::Backward); return true;
    case TUI_ACT_RIGHT:
    case TUI_ACT_DOWN: Step(Direction::Forward); return true;
    case TUI_ACT_HOME: return FocusEnd(Direction::Backward);
    case TUI_ACT_END: return FocusEnd(Direction::Forward);
    default: return false;
  }
}

void CReorderListContainer::Step(Direction direction) {
  if (!HasOrientation()) return;
  CView* next = FindFocusableBeyondTarget(*GetView(), direction);
  if (!next) return GetView()->PostKeyCodeToAncestor(direction == Direction::Forward ? KEY_CODE_DOWN : KEY_CODE_UP);
  Reveal(*next, EdgeAhead(direction));
  DesktopSetFocus(next);
}

// The end is the page's, which may lie outside the list.
bool CReorderListContainer::FocusEnd(Direction direction) {
  if (!HasOrientation()) return true;
  const bool forward = direction == Direction::Forward;
  CView* entry = GetFocusList().MoveFocus(forward ? FOCUS_MOVE_LAST_ENABLED : FOCUS_MOVE_FIRST_ENABLED);
  if (!entry) return false;
  if (const CView* shown = forward ? entry : mContent.GetFirstChild()) Reveal(*shown, EdgeAhead(direction));
  DesktopSetFocus(entry);
  return true;
}

void CReorderListContainer::Reveal(const CView& view, ScrollEdge edge) {
  if (!view.IsInside(mContent) || !SticksOutOf(*GetInnerView(), view, mLayout.SwapAxis, edge)) return;
  ScrollIntoViewAnimated(mContent, view, *GetInnerView(), mLayout.Spacing, mLayout.SwapAxis, edge);
}
