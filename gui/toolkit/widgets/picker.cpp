#include "gui/toolkit/widgets/picker.h"

#include "base/format.h"
#include "engine/core/hii_strings.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/part_views.h"
#include "resources/strings.h"

namespace {

constexpr size_t kColumnLength = 4;

// What Set and Cancel take over from the field's skin.
constexpr UINT16 kCaptionAttributes[] = {
    ATTR_TEXT_COLOR.Id,       ATTR_FOCUS_TEXT_COLOR.Id, ATTR_INACTIVE_TEXT_COLOR.Id,
    ATTR_HOVER_TEXT_COLOR.Id, ATTR_BACKGROUND_COLOR.Id, ATTR_FONT_NAME.Id,
    ATTR_FONT_SIZE.Id};

}  // namespace

CPickerWidget::CPickerWidget(CView* parent, const CHAR16* lastColumnFormat)
    : CTextItem(parent),
      mLastColumnFormat(lastColumnFormat),
      mPicker(Create<CView>(GetInnerView())),
      mLayout(mPicker.SetLayout<CFieldRowLayout>()) {
  mText.MultiLine = mText.WordWrap = false;
  TextView().SetAutoHeight(true);
  mPicker.SetVisible(false);

  AddStepButtons(mUpButtons, 1);
  for (CTextObject*& column : mColumns) {
    column = &CreateItemText(&mPicker);
    column->MultiLine = column->WordWrap = false;
  }
  AddStepButtons(mDownButtons, -1);
  mSetButton = AddButton([this] { Commit(); });
  mCancelButton = AddButton([this] { Cancel(); });
}

CTextButtonWidget* CPickerWidget::AddButton(CClickForwarder onClick) {
  auto& button = Create<CTextButtonWidget>(&mPicker);
  button.SetClickForwarder(std::move(onClick));
  return &button;
}

void CPickerWidget::AddStepButtons(ButtonRow& buttons, INT32 step) {
  for (size_t column = 0; column < kColumns; ++column) {
    buttons[column] = AddButton([this, column, step] { Step(column, step); });
  }
}

void CPickerWidget::ApplyAttributes(const AttributeList& list) {
  CTextItem::ApplyAttributes(list);
  ApplyFieldTextAttributes(list);
  list.Read(ATTR_TEXT_RIGHT_INSET, mText.RightInset);
  list.Read(ATTR_PICKER_COLUMN_WIDTH, mColumnWidth);
  list.Read(ATTR_PICKER_COLUMN_HEIGHT, mColumnHeight);
  list.Apply(ATTR_HEIGHT, mPicker, &CView::SetHeight);
  OfferBackground(TextView(), mBackgroundColors.Normal);

  ApplyRowSpacing(mLayout, mLayoutValues);
  SkinParts();
  mPicker.RunLayout();
}

void CPickerWidget::SkinParts() {
  for (size_t column = 0; column < kColumns; ++column) {
    SkinButton(*mUpButtons[column], {}, mColumnWidth, kPickerUpImageAttributes);
    SkinButton(*mDownButtons[column], {}, mColumnWidth, kPickerDownImageAttributes);
    mColumns[column]->GetView()->SetSize(mColumnWidth, mColumnHeight);
    OfferBackground(*mColumns[column]->GetView(), mBackgroundColors.Normal);
  }
  SkinCaptionedButton(*mSetButton, GetHiiString(kStrSet), 30, kPickerSetImageAttributes);
  SkinCaptionedButton(*mCancelButton, GetHiiString(kStrCancel), 15, kPickerCancelImageAttributes);
}

void CPickerWidget::SkinButton(CTextButtonWidget& button, AttributeList skin, INT32 width,
                               const PerState<ImageAttributes>& ids) {
  skin.Append(ATTR_WIDTH(width));
  skin.Append(ATTR_HEIGHT(mColumnHeight));
  button.ApplyAttributes(skin);
  PerState<ItemImage> images;
  mAttributes.Read(ids, images);
  button.SetNormalImage(images.Normal);
  button.SetHoverImage(images.Hovered);
  button.SetFocusImage(images.Focused);
  button.RefreshVisualState();
}

// The two share the width of the three columns.
void CPickerWidget::SkinCaptionedButton(CTextButtonWidget& button, std::u16string_view caption, INT32 captionX,
                                        const PerState<ImageAttributes>& ids) {
  AttributeList skin{ATTR_TEXT_X(ScaleX(captionX)), ATTR_TEXT_VERTICAL_ALIGN(VIEW_ALIGN_CENTER)};
  for (const WIDGET_ATTRIBUTE& attribute : mAttributes.All()) {
    if (std::ranges::count(kCaptionAttributes, attribute.Id) != 0) skin.Append(attribute);
  }
  SkinButton(button, skin, (3 * mColumnWidth + mLayout.ColumnSpacing) / 2, ids);
  button.SetCaptionText(caption);
}

void CPickerWidget::OnWidthChanged() {
  CTextItem::OnWidthChanged();
  mPicker.SetWidth(GetInnerView()->GetWidth());
}

void CPickerWidget::SetBoundValue(WidgetValue value) {
  CTextItem::SetBoundValue(std::move(value));
  if (mBoundValue) mText.SetText(FormatValueText(mBoundValue, mValueFormat));
  if (!mOpen) FitToText();
}

void CPickerWidget::RefreshVisualState() {
  const gfx::Color color = mTextColors[GetVisualState()];
  if (!mOpen) OfferForeground(TextView(), color != 0 ? color : mTextColors.Normal);
}

bool CPickerWidget::OnAction(TUI_ACTION_CODE action) {
  if (!mOpen) {
    if (action != TUI_ACT_SELECT) return CTextItem::OnAction(action);
    if (!IsUsable() || !mBoundValue) return false;
    Open();
    return true;
  }

  // A click beside the buttons takes the focus to the field itself; the arrows then start from the first column.
  const auto views = ColumnViews();
  const size_t column = (std::ranges::find(views, GetFocusList().GetFocused()) - views.begin()) % kColumns;
  switch (action) {
    case TUI_ACT_SELECT: Commit(); return true;
    case TUI_ACT_ABORT: Close(); return true;
    case TUI_ACT_LEFT: FocusColumn((column + kColumns - 1) % kColumns); return true;
    case TUI_ACT_RIGHT: FocusColumn((column + 1) % kColumns); return true;
    case TUI_ACT_UP: Step(column, 1); return true;
    case TUI_ACT_DOWN: Step(column, -1); return true;
    default: return false;
  }
}

void CPickerWidget::OnPointerUpOutside(const PointerEvent& event) {
  if (mOpen && IsUsable() && event.Hit && event.Hit != GetView() && !event.Hit->IsInside(*GetView())) Close();
}

void CPickerWidget::Open() {
  mOpen = true;
  SendEvent({WIDGET_EVENT_TIMER, WidgetValue::FromNumber(PICKER_OPENED)});
  TextView().SetVisible(false);
  mPicker.SetVisible(true);
  if (GetView()->GetAutoHeight()) mPicker.SetHeight(mLayout.GetContentHeight() + 2 * GetInnerMarginY());
  GetView()->SetHeight(mPicker.GetHeight());

  mValues = Split(mBoundValue.AsTime());
  ShowColumns();
  GetFocusList().InsertAfter(*GetView(), ColumnViews());
  FocusColumn(0);
}

void CPickerWidget::Commit() {
  EFI_TIME time = mBoundValue.AsTime();
  Store(mValues, time);
  mBoundValue = WidgetValue::FromTime(time);
  SendEvent({WIDGET_EVENT_ACTIVATE, mBoundValue});
  Close();
}

void CPickerWidget::Cancel() {
  SendEvent({WIDGET_EVENT_ACTIVATE});
  Close();
}

void CPickerWidget::Close() {
  mOpen = false;
  mPicker.SetVisible(false);
  TextView().SetVisible(true);
  FitToText();
  DesktopSetFocus(GetView());
  GetFocusList().RemoveRange(*GetView(), ColumnViews());
  SendEvent({WIDGET_EVENT_TIMER, WidgetValue::FromNumber(PICKER_CLOSED)});
}

void CPickerWidget::FocusColumn(size_t column) {
  CView* focused = mColumns[column]->GetView();
  for (CView* view : ColumnViews()) {
    view->SetBoxGlow(view == focused);
    OfferForeground(*view, view == focused && mTextColors.Focused != 0 ? mTextColors.Focused : mTextColors.Normal);
  }
  DesktopSetFocus(focused);
}

void CPickerWidget::Step(size_t column, INT32 step) {
  Limits limits = LimitsOf(column, mValues);
  if (step < 0) std::swap(limits.First, limits.Last);
  mValues[column] = mValues[column] == limits.Last ? limits.First : mValues[column] + step;
  ShowColumns();
}

void CPickerWidget::ShowColumns() {
  Reconcile(mValues);
  for (size_t column = 0; column < kColumns; ++column) {
    const CHAR16* format = column + 1 < kColumns ? u" %02d " : mLastColumnFormat;
    mColumns[column]->SetText(FormatWideString(format, mValues[column]).substr(0, kColumnLength));
  }
}

std::array<CView*, CPickerWidget::kColumns> CPickerWidget::ColumnViews() const {
  return {mColumns[0]->GetView(), mColumns[1]->GetView(), mColumns[2]->GetView()};
}
