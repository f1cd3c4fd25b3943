#pragma once

#include "gui/toolkit/widgets/drop_down_option.h"
#include "gui/toolkit/widgets/scrolling_list.h"

inline constexpr size_t DROP_DOWN_VISIBLE_ROWS = 10;

// The options of a question (OptionTexts) as scrolling rows. Its value is the selected index. It reports the chosen
// index with WIDGET_EVENT_ACTIVATE, and WIDGET_EVENT_CANCEL.
class CDropDownListWidget final : public CScrollingList {
 public:
  explicit CDropDownListWidget(CView* parent);

  // For the field that the list is part of. A folded list makes no rows: most lists are never opened.
  void Fold();
  void Unfold();
  // What a field's skin says of its list.
  void ApplyRowAttributes(const AttributeList& list);

  // Null without options.
  const OptionTexts* GetOptions() const;
  size_t GetFocusedRow() const { return mFocusedRow; }

  void ApplyAttributes(const AttributeList& list) override;
  void SetQuestionData(QuestionData data) override;
  void SetBoundValue(WidgetValue value) override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnClick(const PointerEvent&) override {}
  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  size_t CountRows() const;
  size_t CountVisibleRows() const { return std::min(mRows.size(), DROP_DOWN_VISIBLE_ROWS); }
  CDropDownOptionWidget::Skin RowSkin() const;
  void BuildRows();
  void FitHeightToRows();

  void MarkFocusedRow(bool marked);
  void FocusRow(size_t row);
  // Both focus the row and bring it into sight: at once, and with an animation.
  void JumpToRow(size_t row);
  void ScrollToRow(size_t row);
  void ReturnToSelection();
  size_t RowAfter(TUI_ACTION_CODE action) const;
  bool IsAtEnd(TUI_ACTION_CODE action) const;
  size_t RowOfPreviousPage() const;
  size_t RowOfNextPage() const;

  void OnRowActivated(size_t index);
  void ChooseNeighbor(TUI_ACTION_CODE action);
  void OnOptionChosen(size_t index);
  void ReportCancel();

  std::vector<CDropDownOptionWidget*> mRows;
  size_t mSelectedIndex = 0;
  size_t mFocusedRow = 0;
  PerState<gfx::Color> mOptionTextColors;
  PerState<gfx::Color> mOptionBackgroundColors;
  std::optional<INT32> mFixedHeight;  // without it the rows give the height
  bool mCancelOnPress = false;
  bool mLeavesAtEnds = false;
  bool mFolded = false;
  bool mShowsMark = false;
};
