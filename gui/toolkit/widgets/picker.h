#pragma once

#include <array>

#include "gui/toolkit/widgets/field_row_layout.h"
#include "gui/toolkit/widgets/text_button.h"
#include "gui/toolkit/widgets/text_item.h"

// A date or a time on one line, which Enter turns into three columns with step buttons, Set and Cancel. Its value is an
// EFI_TIME. It reports PICKER_OPENED and PICKER_CLOSED, and between them WIDGET_EVENT_ACTIVATE: with the picked value,
// or for the Cancel button without one.
//
// The picker is as high as the skin says, or with ATTR_AUTO_HEIGHT as its four rows. The field's width must have room
// for three columns, and not for four.
class CPickerWidget : public CTextItem {
 public:
  bool IsOpen() const { return mOpen; }

  void ApplyAttributes(const AttributeList& list) override;
  void SetBoundValue(WidgetValue value) override;
  void RefreshVisualState() override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnClick(const PointerEvent&) override {}
  void OnPointerEnter(const PointerEvent&) override {}
  void OnPointerLeave(const PointerEvent&) override {}
  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnWidthChanged() override;

 protected:
  static constexpr size_t kColumns = 3;
  using Values = std::array<INT32, kColumns>;
  // A step past one end leads to the other. A value outside them only counts.
  struct Limits {
    INT32 First;
    INT32 Last;
  };

  CPickerWidget(CView* parent, const CHAR16* lastColumnFormat);

  virtual Values Split(const EFI_TIME& time) const = 0;
  virtual void Store(const Values& values, EFI_TIME& time) const = 0;
  virtual Limits LimitsOf(size_t column, const Values& values) const = 0;
  // Makes the columns agree with each other.
  virtual void Reconcile(Values&) const {}

 private:
  using ButtonRow = std::array<CTextButtonWidget*, kColumns>;

  CTextButtonWidget* AddButton(CClickForwarder onClick);
  void AddStepButtons(ButtonRow& buttons, INT32 step);
  void SkinParts();
  void SkinButton(CTextButtonWidget& button, AttributeList skin, INT32 width, const PerState<ImageAttributes>& ids);
  void SkinCaptionedButton(CTextButtonWidget& button, std::u16string_view caption, INT32 captionX,
                           const PerState<ImageAttributes>& ids);

  void Open();
  void Commit();
  void Cancel();
  void Close();
  void FocusColumn(size_t column);
  void Step(size_t column, INT32 step);
  void ShowColumns();
  std::array<CView*, kColumns> ColumnViews() const;

  const CHAR16* const mLastColumnFormat;
  CView& mPicker;
  CFieldRowLayout& mLayout;
  ButtonRow mUpButtons;
  std::array<CTextObject*, kColumns> mColumns;
  ButtonRow mDownButtons;
  CTextButtonWidget* mSetButton;
  CTextButtonWidget* mCancelButton;
  INT32 mColumnWidth = 0;
  INT32 mColumnHeight = 0;
  Values mValues = {};
  bool mOpen = false;
};
