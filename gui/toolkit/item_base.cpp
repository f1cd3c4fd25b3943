#include "gui/toolkit/item_base.h"

#include "gui/toolkit/focus_list.h"
#include "gui/toolkit/screen_root.h"

CView* gFocusedView = nullptr;

namespace {

// How far the content must move for the child to lie at the margin.
INT32 ScrollDistance(const CView& child, const CView& viewport, INT32 margin, Axis axis, ScrollEdge edge) {
  const gfx::IntRect from = child.GetScreenRect();
  const gfx::IntRect to = viewport.GetScreenRect().Grown(-margin);
  if (axis == Axis::Vertical) return edge == ScrollEdge::Start ? to.Top - from.Top : to.Bottom - from.Bottom;
  return edge == ScrollEdge::Start ? to.Left - from.Left : to.Right - from.Right;
}

}  // namespace

CItemBase::CItemBase(CView* parent) : CDrawable(parent) {
  mFillColor = mBorderColor = 0;
  mCornerRadius = 0;
  mInset = 3;
  SetInnerMarginX(0);
  SetInnerMarginY(0);
  CView& view = *GetView();
  view.SetPointerEnabled(true);
  view.SetBoxFill(false);
  view.SetBoxBorder(false);
}

// A widget that vanishes under the pointer gets no leave event.
CItemBase::~CItemBase() {
  if (mHovered) ShowPointerImage(POINTER_IMAGE_NORMAL);
}

CItemBase* ItemOf(const CView* view) { return view && view->GetDelegate() ? view->GetDelegate()->AsItem() : nullptr; }

void CItemBase::ApplyAttributes(const AttributeList& list) {
  mAttributes = list;
  mExtraText = list.Get(ATTR_EXTRA_TEXT).value_or(u"");
  mFontName = list.Get(ATTR_FONT_NAME);
  list.Read(ATTR_FONT_SIZE, mFontSize);
  list.Read(ATTR_TEXT_HORIZONTAL_ALIGN, mTextHorizontalAlign);
  list.Apply(ATTR_CLICKABLE, *GetView(), &CView::SetClickable);
  list.Apply(ATTR_HIGHLIGHT_TRACKING, *GetView(), &CView::SetHighlightTracking);
  list.Apply(ATTR_KEYS_TO_NEXT_FOCUS, *GetView(), &CView::SetKeysToNextFocus);
  ApplyLayoutValues(list);
  ApplyGeometry(list);
  ApplyColors(list);
  ApplyImages(list);
}

void CItemBase::ApplyLayoutValues(const AttributeList& list) {
  list.Read(ATTR_ORIENTATION, mOrientation);
  list.Read(ATTR_EXTENT_EXTRA, mLayoutValues.ExtentExtra);
  list.Read(ATTR_LAYOUT_VALUE_1, mLayoutValues.StartX);
  list.Read(ATTR_LAYOUT_VALUE_2, mLayoutValues.StartY);
  list.Read(ATTR_LAYOUT_VALUE_3, mLayoutValues.ColumnSpacing);
  list.Read(ATTR_LAYOUT_VALUE_4, mLayoutValues.RowSpacing);
  list.Read(ATTR_LAYOUT_VALUE_5, mLayoutValues.StartOffset);
  list.Read(ATTR_LAYOUT_VALUE_6, mLayoutValues.Spacing);
}

void CItemBase::ApplyGeometry(const AttributeList& list) {
  CView& view = *GetView();
  list.Apply(ATTR_MARGIN_X, view, &CView::SetMarginX);
  list.Apply(ATTR_MARGIN_Y, view, &CView::SetMarginY);
  list.Apply(ATTR_MARGIN_X, *this, &CDrawable::SetInnerMarginX);
  list.Apply(ATTR_MARGIN_Y, *this, &CDrawable::SetInnerMarginY);
  list.Apply(ATTR_X, view, &CView::SetX);
  list.Apply(ATTR_Y, view, &CView::SetY);
  list.Apply(ATTR_WIDTH, view, &CView::SetWidth);
  list.Apply(ATTR_HEIGHT, view, &CView::SetHeight);
  list.Apply(ATTR_AUTO_HEIGHT, view, &CView::SetAutoHeight);
  list.Apply(ATTR_AUTO_WIDTH, view, &CView::SetAutoWidth);
  list.Apply(ATTR_AUTO_SIZE, view, &CView::SetAutoSize);
}

void CItemBase::ApplyColors(const AttributeList& list) {
  list.Read(kTextColorAttributes, mTextColors);
  list.Read(kBackgroundColorAttributes, mBackgroundColors);
  list.Read(kBoxBorderColorAttributes, mBoxBorderColors);
  list.Read(kBoxFillColorAttributes, mBoxFillColors);
  list.Read(ATTR_SELECTED_TEXT_COLOR, mSelectedTextColor);

  CView& view = *GetView();
  list.Apply(ATTR_TEXT_COLOR, view, &CView::SetForegroundColor);
  list.Apply(ATTR_BACKGROUND_COLOR, view, &CView::SetBackgroundColor);
  list.Apply(ATTR_ALPHA, view, &CView::SetAlpha);
  list.Apply(ATTR_BOX_FILL, view, &CView::SetBoxFill);
  list.Apply(ATTR_BOX_BORDER, view, &CView::SetBoxBorder);
  list.Apply(ATTR_BOX_GLOW, view, &CView::SetBoxGlow);
}

void CItemBase::ApplyImages(const AttributeList& list) {
  for (const VisualState state : kVisualStates) mImages[state].File.reset();
  list.Read(kImageAttributes, mImages);
  list.Read(kIconAttributes, mIcons);

  // The last one given is shown, until a subclass chooses by state. Only that one needs decoding.
  const ItemImage* shown = nullptr;
  for (const WIDGET_ATTRIBUTE& attribute : list.All()) {
    for (const VisualState state : kVisualStates) {
      const ImageAttributes& ids = kImageAttributes[state];
      const bool named = attribute.Id == ids.File.Id || attribute.Id == ids.Package.Id || attribute.Id == ids.Id.Id;
      if (named && mImages[state].IsSet()) shown = &mImages[state];
    }
  }
  if (shown) shown->ShowOn(*GetView());
}

void CItemBase::SetState(ITEM_STATE state) {
  mState = state;
  // Showing a view that is shown already lays out its list again: in a long form, every row.
  const bool visible = state != ITEM_STATE_HIDDEN;
  if (GetView()->GetVisible() != visible) GetView()->SetVisible(visible);
  GetView()->SetFocusable(state == ITEM_STATE_NORMAL);
}

void CItemBase::RegisterFocus() {
  if (GetView()->GetClickable()) GetFocusList().AddEntry(*GetView(), mState == ITEM_STATE_NORMAL);
}

VisualState CItemBase::GetVisualState() const {
  if (mState == ITEM_STATE_INACTIVE) return VisualState::Inactive;
  if (mHovered) return mFocused ? VisualState::HoveredFocused : VisualState::Hovered;
  return mFocused ? VisualState::Focused : VisualState::Normal;
}

void CItemBase::RefreshVisualState() {
  const auto take = [this](gfx::Color& current, gfx::Color chosen) {
    if (chosen != 0 && std::exchange(current, chosen) != chosen) GetView()->Redraw();
  };
  take(mBorderColor, mBoxBorderColors[GetVisualState()]);
  take(mFillColor, mBoxFillColors[GetVisualState()]);
}

void CItemBase::OnPointerEnter(const PointerEvent&) {
  if (std::exchange(mHovered, true)) return;
  GetView()->PostKeyCodeToAncestor(VIEW_CODE_HOVER_IN);
  ShowPointerImage(POINTER_IMAGE_CLICKABLE);
}

void CItemBase::OnPointerLeave(const PointerEvent&) {
  mHovered = false;
  GetView()->PostKeyCodeToAncestor(VIEW_CODE_HOVER_OUT);
  ShowPointerImage(POINTER_IMAGE_NORMAL);
}

void CItemBase::ShowPointerImage(UINT16 id) {
  const CScreenRoot* root = GetScreenRoot();
  if (root && HasOwner() && GetView()->GetClickable())
    root->GetPointerView().SetImageById(gToolkitImagePackageGuid, id);
}

void CItemBase::OnFocusIn() {
  mFocused = true;
  gFocusedView = GetView();
  GetView()->PostKeyCodeToAncestor(VIEW_CODE_FOCUS_IN);
}

void CItemBase::OnFocusOut() {
  mFocused = false;
  GetView()->PostKeyCodeToAncestor(VIEW_CODE_FOCUS_OUT);
}

bool CItemBase::OnAction(TUI_ACTION_CODE action) {
  const auto* key = std::ranges::find(kNavigationKeys, action, &NavigationKey::Action);
  if (key == std::end(kNavigationKeys)) return false;
  GetView()->PostKeyCodeToAncestor(key->Code);
  return true;
}

void CItemBase::OnKeyCode(KEY_CODE code) {
  if (code == KEY_CODE_SHOW_FOCUSED || code == VIEW_CODE_FOCUS_IN || code == VIEW_CODE_FOCUS_OUT) {
    GetView()->PostKeyCodeToAncestor(code);
  }
}

bool CItemBase::ReportEvent(WIDGET_EVENT_CODE code, WidgetValue data) {
  if (!HasOwner() || !GetView()->GetClickable()) return false;
  SendEvent({code, std::move(data)});
  return true;
}

bool CItemBase::SendEvent(WidgetEvent& event) {
  if (!mEventCallback) return false;
  const HeldBranch held(GetView());
  const WidgetEventCallback callback = mEventCallback;  // the owner may bind the widget again
  callback(mCallbackContext, event);
  return event.Handled;
}

void CItemBase::ScrollIntoViewAnimated(CView& content, const CView& child, const CView& viewport, INT32 margin,
                                       Axis axis, ScrollEdge edge) {
  mMove.View = &content;
  mMove.FromX = mMove.ToX = content.GetX();
  mMove.FromY = mMove.ToY = content.GetY();
  (axis == Axis::Vertical ? mMove.ToY : mMove.ToX) += ScrollDistance(child, viewport, margin, axis, edge);
  mMoveAnimation.Start();
}

void CItemBase::ScrollIntoView(CView& content, const CView& child, const CView& viewport, INT32 margin,
                               ScrollEdge edge) {
  mMoveAnimation.Stop();
  content.SetY(content.GetY() + ScrollDistance(child, viewport, margin, Axis::Vertical, edge));
}

void CItemBase::OnMoveStep(double progress) {
  if (!mMove.View) return;
  mMove.View->SetPosition(Interpolate(mMove.FromX, mMove.ToX, progress), Interpolate(mMove.FromY, mMove.ToY, progress));
}
