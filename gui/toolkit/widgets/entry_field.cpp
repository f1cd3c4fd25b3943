/*
 * Derives the length limits of a typing field from its question and colours its text, background
 * and box by visual state. SetValueFormat reads the question data that is already set, so a later
 * change of that data needs another call. GetRange is the test for a number field on which the
 * base and the digit count rest.
 */
#include "gui/toolkit/widgets/entry_field.h"

#include <algorithm>

#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/widgets/part_views.h"

CEntryField::CEntryField(CView* parent) : CTextItem(parent) {
  mText.VAlign = TEXT_ALIGN_TOP;
  mFillColor = mBoxFillColors.Normal;
  ShowBox(*GetView());
}

void CEntryField::ApplyAttributes(const AttributeList& list) {
  CTextItem::ApplyAttributes(list);
  ApplyFieldTextAttributes(list);
  OfferForeground(TextView(), mTextColors.Normal);
  AdoptBackground();
}

void CEntryField::SetValueFormat(VALUE_FORMAT format) {
  CTextItem::SetValueFormat(format);
  // Cleared first, so that a format without matching limits leaves a maximum of 0 and not the
  // previous question's. An edit box with that maximum commits nothing.
  mMinimumLength = mMaximumLength = 0;
  if (const auto* limits = std::get_if<StringLimits>(&mQuestionData); limits && IsText()) {
    mMinimumLength = limits->MinimumLength;
    mMaximumLength = limits->MaximumLength;
  } else if (const NumberRange* range = GetRange()) {
    const auto digits = [&](UINT64 limit) {
      return CountValueDigits(WidgetValue::FromNumber(limit), range->Base, format);
    };
    // Both limits are counted because the minimum can be the longer one: from -100 to 50, it has
    // three digits against two.
    mMaximumLength = std::max(digits(range->Minimum), digits(range->Maximum));
  }
}

const NumberRange* CEntryField::GetRange() const {
  return IsNumberFormat(mValueFormat) ? std::get_if<NumberRange>(&mQuestionData) : nullptr;
}

NumberBase CEntryField::GetBase() const { return GetRange() ? GetRange()->Base : NumberBase::SignedDecimal; }

void CEntryField::RefreshVisualState() {
  const VisualState look = GetVisualState();
  // Text and background have no look of their own for hovered and focused together; they use the
  // hovered one. The box below still tells the two apart.
  const VisualState textLook = look == VisualState::HoveredFocused ? VisualState::Hovered : look;
  OfferForeground(TextView(), mTextColors[textLook]);
  // Colour 0 means that the skin gives none, and the current background stays. The normal state is
  // applied even then, so that leaving another state takes its background away.
  if (textLook == VisualState::Normal || mBackgroundColors[textLook] != 0) {
    ChangeBackground(*GetView(), mBackgroundColors[textLook]);
  }

  // A field that was just clicked is not to lose its box to a skin that leaves this state out.
  const auto boxColor = [look](const PerState<gfx::Color>& colors) {
    return look == VisualState::HoveredFocused && colors[look] == 0 ? colors.Focused : colors[look];
  };
  ChangeBoxColors(boxColor(mBoxBorderColors), boxColor(mBoxFillColors));
}

void CEntryField::OpenInputPanel() const {
  const OverlayInput number =
      GetBase() == NumberBase::Hexadecimal ? OverlayInput::OtherNumber : OverlayInput::DecimalNumber;
  // Without the panel there is still the keyboard.
  (void)OverlaySetState(IsText() ? OverlayInput::Text : number);
}
