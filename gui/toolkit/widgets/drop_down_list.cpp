#include "gui/toolkit/widgets/drop_down_list.h"

#include <algorithm>

#include "gui/toolkit/widgets/option_markup.h"
#include "gui/toolkit/widgets/part_views.h"

namespace {

// The rows keep inside the box's border.
constexpr INT32 kFrame = 4;

PerState<gfx::Color> FallingBackOn(PerState<gfx::Color> colors, const PerState<gfx::Color>& fallback) {
  for (const VisualState state : kVisualStates) {
    if (colors[state] == 0) colors[state] = fallback[state];
  }
  // A row under the pointer is not to lose its mark.
  if (colors.HoveredFocused == 0) colors.HoveredFocused = colors.Focused;
  return colors;
}

}  // namespace

CDropDownListWidget::CDropDownListWidget(CView* parent) : CScrollingList(parent, Axis::Vertical) {
  mFillColor = gfx::kBlack;
  mBorderColor = gfx::kWhite;
  mTextColors.Normal = gfx::kWhite;
  ShowBox(*GetView());
  mScrollBar.GetView()->SetPosition(kFrame, kFrame);
}

void CDropDownListWidget::ApplyAttributes(const AttributeList& list) {
  CScrollingList::ApplyAttributes(list);
  ApplyRowAttributes(list);
  list.Read(ATTR_CANCEL_ON_PRESS, mCancelOnPress);
  list.Read(ATTR_LIST_LEAVES_AT_ENDS, mLeavesAtEnds);
  if (const auto autoSize = list.Get(ATTR_LIST_AUTO_SIZE)) {
    mFixedHeight = *autoSize ? std::nullopt : std::optional(list.Get(ATTR_HEIGHT).value_or(GetView()->GetHeight()));
  }
}

void CDropDownListWidget::ApplyRowAttributes(const AttributeList& list) {
  list.Read(ATTR_FONT_NAME, mFontName);
  list.Read(ATTR_FONT_SIZE, mFontSize);
  list.Read(ATTR_INACTIVE_TEXT_COLOR, mTextColors.Inactive);
  list.Read(kListTextColorAttributes, mTextColors);
  list.Read(kListBackgroundColorAttributes, mBackgroundColors);
  list.Read(kOptionTextColorAttributes, mOptionTextColors);
  list.Read(kOptionBackgroundColorAttributes, mOptionBackgroundColors);
}

// The list's own sizing is skipped: here the rows and the scroll bar sit inside a frame.
void CDropDownListWidget::OnWidthChanged() {
  CItemBase::OnWidthChanged();  // NOLINT(bugprone-parent-virtual-call)
  mContent.SetWidth(GetInnerView()->GetWidth() - 2 * kFrame);
  mScrollBar.GetView()->SetWidth(mContent.GetWidth());
}

void CDropDownListWidget::OnHeightChanged() {
  CItemBase::OnHeightChanged();  // NOLINT(bugprone-parent-virtual-call)
  mScrollBar.GetView()->SetHeight(GetInnerView()->GetHeight() - 2 * kFrame);
}

void CDropDownListWidget::Fold() {
  mFolded = true;
  ReturnToSelection();
  SetShown(*GetView(), false);
  SetClickable(false);
}

void CDropDownListWidget::Unfold() {
  mFolded = false;
  mShowsMark = true;
  BuildRows();
  SetShown(*GetView(), true);
  SetClickable(true);
}

const OptionTexts* CDropDownListWidget::GetOptions() const { return std::get_if<OptionTexts>(&mQuestionData); }

size_t CDropDownListWidget::CountRows() const {
  const OptionTexts* texts = GetOptions();
  return texts ? texts->Options.size() - (ParseStatusMarker(texts->Options) ? 1 : 0) : 0;
}

void CDropDownListWidget::SetQuestionData(QuestionData data) {
  CScrollingList::SetQuestionData(std::move(data));
  if (mFocusedRow >= CountRows()) mFocusedRow = 0;
  if (!mFolded) BuildRows();
}

void CDropDownListWidget::SetBoundValue(WidgetValue value) {
  CScrollingList::SetBoundValue(std::move(value));
  if (!mBoundValue || mValueFormat != VALUE_FORMAT_OPTION_STRING) return;
  mSelectedIndex = ReadNumberByFormat(mBoundValue, VALUE_FORMAT_U16);
  ReturnToSelection();
}

CDropDownOptionWidget::Skin CDropDownListWidget::RowSkin() const {
  return {FallingBackOn(mOptionTextColors, mTextColors), FallingBackOn(mOptionBackgroundColors, mBackgroundColors),
          mFontName, mFontSize};
}

void CDropDownListWidget::BuildRows() {
  const size_t count = CountRows();
  for (; mRows.size() > count; mRows.pop_back()) mRows.back()->GetView()->RemoveFromParent();
  while (mRows.size() < count) {
    auto& row = Create<CDropDownOptionWidget>(&mContent);
    row.SetForwarder([this, index = mRows.size()] { OnRowActivated(index); });
    mRows.push_back(&row);
  }

  const CDropDownOptionWidget::Skin skin = RowSkin();
  for (size_t row = 0; row < count; ++row) {
    mRows[row]->SetMarked(false);
    mRows[row]->ShowOption(GetOptions()->Options[row], skin);
  }
  FitHeightToRows();
  mContent.SetY(0);
  JumpToRow(mFocusedRow);
}

void CDropDownListWidget::FitHeightToRows() {
  INT32 height = 0;
  for (size_t row = 0; row < CountVisibleRows(); ++row) height += mRows[row]->GetView()->GetHeight();
  if (mFixedHeight || height > 0) GetView()->SetHeight(mFixedHeight.value_or(height) + 2 * kFrame);
}

void CDropDownListWidget::MarkFocusedRow(bool marked) {
  if (mFocusedRow < mRows.size()) mRows[mFocusedRow]->SetMarked(marked);
}

void CDropDownListWidget::FocusRow(size_t row) {
  MarkFocusedRow(false);
  mFocusedRow = row;
  MarkFocusedRow(mShowsMark);
}

void CDropDownListWidget::JumpToRow(size_t row) {
  FocusRow(row);
  if (row < mRows.size()) RevealAtOnce(*mRows[row]->GetView(), kFrame);
}

void CDropDownListWidget::ScrollToRow(size_t row) {
  mShowsMark = true;
  FocusRow(row);
  for (const ScrollEdge edge : {ScrollEdge::End, ScrollEdge::Start}) {
    Reveal(*mRows[row]->GetView(), edge, kFrame);
  }
}

void CDropDownListWidget::ReturnToSelection() { JumpToRow(mSelectedIndex < CountRows() ? mSelectedIndex : 0); }

void CDropDownListWidget::OnFocusIn() {
  CScrollingList::OnFocusIn();
  MarkFocusedRow(mShowsMark = true);
}

void CDropDownListWidget::OnFocusOut() {
  CScrollingList::OnFocusOut();
  MarkFocusedRow(mShowsMark = false);
}

bool CDropDownListWidget::OnAction(TUI_ACTION_CODE action) {
  switch (action) {
    case TUI_ACT_UP:
    case TUI_ACT_DOWN:
      if (mLeavesAtEnds && IsAtEnd(action)) return CItemBase::OnAction(action);
      [[fallthrough]];
    case TUI_ACT_PAGE_UP:
    case TUI_ACT_PAGE_DOWN:
    case TUI_ACT_HOME:
    case TUI_ACT_END:
      if (!mRows.empty()) ScrollToRow(RowAfter(action));
      return true;
    case TUI_ACT_NEXT_FIELD: return CScrollingList::OnAction(action);
    case TUI_ACT_SELECT:
      if (!mRows.empty()) OnRowActivated(mFocusedRow);
      return true;
    case TUI_ACT_PLUS:
    case TUI_ACT_MINUS: ChooseNeighbor(action); return true;
    case TUI_ACT_ABORT:
      ReturnToSelection();
      ReportCancel();
      return true;
    default: return false;
  }
}

size_t CDropDownListWidget::RowAfter(TUI_ACTION_CODE action) const {
  const size_t last = mRows.size() - 1;
  switch (action) {
    case TUI_ACT_UP: return std::max<size_t>(mFocusedRow, 1) - 1;
    case TUI_ACT_DOWN: return std::min(mFocusedRow + 1, last);
    case TUI_ACT_PAGE_UP: return RowOfPreviousPage();
    case TUI_ACT_PAGE_DOWN: return RowOfNextPage();
    case TUI_ACT_HOME: return 0;
    default: return last;
  }
}

bool CDropDownListWidget::IsAtEnd(TUI_ACTION_CODE action) const {
  return mRows.empty() || (action == TUI_ACT_UP ? mFocusedRow == 0 : mFocusedRow + 1 == mRows.size());
}

// The far end of the page that begins with the first row out of sight.
size_t CDropDownListWidget::RowOfPreviousPage() const {
  for (size_t row = mFocusedRow + 1; row-- > 0;) {
    if (SticksOut(*mRows[row]->GetView(), ScrollEdge::Start)) return row - std::min(row, CountVisibleRows() - 1);
  }
  return mFocusedRow;
}

size_t CDropDownListWidget::RowOfNextPage() const {
  for (size_t row = mFocusedRow; row < mRows.size(); ++row) {
    if (SticksOut(*mRows[row]->GetView(), ScrollEdge::End)) return std::min(row + CountVisibleRows(), mRows.size()) - 1;
  }
  return mFocusedRow;
}

void CDropDownListWidget::ChooseNeighbor(TUI_ACTION_CODE action) {
  const size_t count = CountRows();
  if (count == 0) return;
  mSelectedIndex = (mFocusedRow + (action == TUI_ACT_PLUS ? 1 : count - 1)) % count;
  ReturnToSelection();
  OnOptionChosen(mSelectedIndex);
}

void CDropDownListWidget::OnRowActivated(size_t index) {
  if (GetView()->GetClickable()) OnOptionChosen(index);
}

void CDropDownListWidget::OnOptionChosen(size_t index) {
  SendEvent({WIDGET_EVENT_ACTIVATE, WidgetValue::FromNumber(index)});
}

void CDropDownListWidget::ReportCancel() {
  if (GetView()->GetClickable()) SendEvent({WIDGET_EVENT_CANCEL});
}

// The rows are views of their own, but a click on one is no click elsewhere.
void CDropDownListWidget::OnPointerUpOutside(const PointerEvent& event) {
  if (mCancelOnPress && !(event.Hit && event.Hit->IsInside(*GetView()))) ReportCancel();
}
