#pragma once

#include "gui/toolkit/overlay.h"
#include "gui/toolkit/widgets/text_item.h"

// What the fields that take typing share: a box, the limits of the question, and the on-screen keyboard.
class CEntryField : public CTextItem {
 public:
  explicit CEntryField(CView* parent);

  void ApplyAttributes(const AttributeList& list) override;
  // After SetQuestionData: it works out the lengths.
  void SetValueFormat(VALUE_FORMAT format) override;
  void RefreshVisualState() override;

 protected:
  bool IsText() const { return mValueFormat == VALUE_FORMAT_STRING || IsMasked(); }
  bool IsMasked() const { return mValueFormat == VALUE_FORMAT_MASKED_STRING; }
  // Null unless the field holds a number.
  const NumberRange* GetRange() const;
  NumberBase GetBase() const;

  void OpenInputPanel() const;

  // In characters. A number has no minimum: its range judges it.
  size_t mMinimumLength = 0;
  size_t mMaximumLength = 0;
};
