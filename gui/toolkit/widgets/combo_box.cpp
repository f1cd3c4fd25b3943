#include "gui/toolkit/widgets/combo_box.h"

#include <algorithm>

#include "gui/toolkit/desktop.h"
#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/focus_search.h"
#include "gui/toolkit/widgets/part_views.h"

namespace {

constexpr INT32 kGapBelow = 2;
constexpr INT32 kGapAbove = 6;

}  // namespace

CComboBoxWidget::CComboBoxWidget(CView* parent)
    : CTextItem(parent),
      mButton(Create<CTextButtonWidget>(GetInnerView())),
      mList(Create<CDropDownListWidget>(GetView())) {
  TextView().SetWidth(300);
  TextView().SetAutoHeight(true);
  mText.MultiLine = mText.WordWrap = false;
  mText.Ellipsis = true;
  GetInnerView()->SetClipChildren(false);
  mBorderColor = gfx::kWhite;
  ShowBox(*GetView());

  mButton.SetClickForwarder([this] { OnButtonClicked(); });
  mList.SetEventCallback([this](PAGE_ITEM_DESCRIPTOR*, WidgetEvent& event) { OnListEvent(event); });
  mList.Fold();
}

CComboBoxWidget::~CComboBoxWidget() {
  if (mOpen) gUiSettled = true;
}

void CComboBoxWidget::ApplyAttributes(const AttributeList& list) {
  CTextItem::ApplyAttributes(list);
  ApplyFieldTextAttributes(list);
  list.Read(ATTR_TEXT_RIGHT_INSET, mText.RightInset);
  list.Read(ATTR_OPEN_UPWARD, mOpenUpward);
  OfferBackground(TextView(), mBackgroundColors.Normal);

  mButton.SetNormalImage(mImages.Normal);
  mButton.SetFocusImage(mImages.Focused);
  mButton.SetHoverImage(mImages.Hovered);
  list.Apply(ATTR_VALUE_BUTTON_WIDTH, *mButton.GetView(), &CView::SetWidth);
  list.Apply(ATTR_VALUE_BUTTON_HEIGHT, *mButton.GetView(), &CView::SetHeight);
  mList.ApplyRowAttributes(list);
  PlaceParts();
}

void CComboBoxWidget::PlaceParts() {
  const CView& view = *GetView();
  CView& button = *mButton.GetView();
  TextView().SetWidth(view.GetWidth() - 6 * view.GetMarginX() - button.GetWidth());
  button.SetPosition(view.GetWidth() - 3 * view.GetMarginX() - button.GetWidth(),
                     (view.GetHeight() - button.GetHeight()) / 2 - view.GetMarginY());
  mList.GetView()->SetWidth(view.GetWidth());
}

void CComboBoxWidget::SetValueFormat(VALUE_FORMAT format) {
  CTextItem::SetValueFormat(format);
  mList.SetValueFormat(format);
}

void CComboBoxWidget::SetItemKind(ITEM_KIND kind) {
  CTextItem::SetItemKind(kind);
  mList.SetItemKind(kind);
}

void CComboBoxWidget::SetBoundValue(WidgetValue value) {
  CTextItem::SetBoundValue(value);
  mList.SetBoundValue(std::move(value));
  const bool isIndex = mValueFormat == VALUE_FORMAT_OPTION_STRING;
  const size_t index = isIndex ? ReadNumberByFormat(mBoundValue, VALUE_FORMAT_U16) : 0;
  const OptionTexts* texts = mList.GetOptions();
  if (!texts || index >= texts->Options.size()) return;

  std::u16string_view text = texts->Caption.empty() ? texts->Options[index] : texts->Caption;
  mStatusInk.reset();
  if (const auto status = isIndex ? ParseStatusMarker(texts->Options) : std::nullopt; status && status->ReplacesValue) {
    text = status->Text;
    mStatusInk = status->Ink;
  } else if (const auto colored = ParseColorPrefix(texts->Options[index])) {
    text = colored->Text;
    if (!text.empty()) TakeColors(*colored);
  }
  if (!text.empty()) mText.SetText(text);
  AlignTextView();
  ShowDecoration();
}

// They stay when a later option has no colours of its own.
void CComboBoxWidget::TakeColors(const ColoredOption& option) {
  mTextColors.Normal = mTextColors.Focused = mTextColors.Hovered = mTextColors.HoveredFocused = option.Ink;
  mBoxFillColors.Normal = mBoxFillColors.Focused = mBoxFillColors.HoveredFocused = option.Background;
}

void CComboBoxWidget::SetState(ITEM_STATE state) {
  CTextItem::SetState(state);
  if (!IsUsable()) CloseList();
  ShowDecoration();
}

// A status stands alone, without the looks of something that can be changed.
void CComboBoxWidget::ShowDecoration() {
  mButton.SetState(mStatusInk ? ITEM_STATE_HIDDEN : mState);
  mButton.GetView()->SetFocusable(false);
  GetView()->SetBoxGlow(!mStatusInk);
  GetView()->SetBoxBorder(!mStatusInk);
  RefreshVisualState();
}

// A state counts only when it has a text colour.
VisualState CComboBoxWidget::GetLook() const {
  if (mState == ITEM_STATE_INACTIVE && mTextColors.Inactive != 0) return VisualState::Inactive;
  if (mHovered && mTextColors.Hovered != 0) return mFocused ? VisualState::HoveredFocused : VisualState::Hovered;
  return mFocused && mTextColors.Focused != 0 ? VisualState::Focused : VisualState::Normal;
}

void CComboBoxWidget::RefreshVisualState() {
  const VisualState look = GetLook();
  const gfx::Color ink = mTextColors[look] != 0 ? mTextColors[look] : mTextColors.Hovered;
  OfferForeground(TextView(), look == VisualState::Inactive ? ink : mStatusInk.value_or(ink));
  ChangeBoxColors(mBoxBorderColors[look] != 0 ? mBoxBorderColors[look] : mBorderColor,
                  mBoxFillColors[look] != 0 ? mBoxFillColors[look] : mFillColor);
}

// A field that isn't clickable shows a locked question.
void CComboBoxWidget::OpenList() {
  if (mOpen || !GetView()->GetClickable()) return;
  mList.Unfold();
  PlaceOpenList();
  // The list hangs out of the field and its row, over those that follow.
  if (CView* row = GetView()->GetOwnedAncestor()) row->BringToFront();
  GetView()->BringToFront();
  mOpen = true;
  gUiSettled = false;
}

void CComboBoxWidget::PlaceOpenList() {
  const CView& view = *GetView();
  CView& list = *mList.GetView();
  list.SetY(view.GetHeight() + ScaleY(kGapBelow));

  const CView* row = view.GetOwnedAncestor();
  const CView* container = row ? row->GetOwnedAncestor() : nullptr;
  if (!mOpenUpward || !container || list.GetScreenRect().Bottom <= container->GetScreenRect().Bottom) return;
  const INT32 highestUncut = view.GetContainer()->GetScreenY() - view.GetScreenY();
  list.SetY(std::max(view.GetY() - list.GetHeight() - ScaleY(kGapAbove), highestUncut));
}

void CComboBoxWidget::CloseList() {
  if (!std::exchange(mOpen, false)) return;
  mList.Fold();
  PassLayoutChangeUp(*GetView());
  GetView()->PostKeyCodeToAncestor(VIEW_CODE_REDRAW);
  gUiSettled = true;
}

bool CComboBoxWidget::OnAction(TUI_ACTION_CODE action) {
  if (mOpen && (action == TUI_ACT_LEFT || action == TUI_ACT_RIGHT)) {
    CloseList();
  } else if (mOpen || action == TUI_ACT_PLUS || action == TUI_ACT_MINUS) {
    return mList.OnAction(action);
  } else if (action == TUI_ACT_SELECT) {
    OpenList();
  } else {
    return CTextItem::OnAction(action);
  }
  return true;
}

void CComboBoxWidget::OnClick(const PointerEvent&) {
  if (IsUsable()) mOpen ? CloseList() : OpenList();
}

void CComboBoxWidget::OnButtonClicked() {
  if (mOpen) return CloseList();
  DesktopSetFocus(GetView());
  OpenList();
}

void CComboBoxWidget::OnListEvent(WidgetEvent& event) {
  CloseList();
  if (event.Code == WIDGET_EVENT_ACTIVATE) SendEvent(event);
}

void CComboBoxWidget::OnPointerUpOutside(const PointerEvent& event) {
  if (event.Hit && !event.Hit->IsInside(*GetView())) CloseList();
}

void CComboBoxWidget::OnFocusOut() {
  CTextItem::OnFocusOut();
  CloseList();
}
