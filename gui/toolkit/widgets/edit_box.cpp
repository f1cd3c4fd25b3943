#include "gui/toolkit/widgets/edit_box.h"

#include "base/text.h"
#include "engine/boot/setup_access.h"
#include "gui/toolkit/desktop.h"
#include "gui/toolkit/page_layer.h"
#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/widgets/focus_search.h"

namespace {

constexpr CHAR16 kMaskCharacter = u'*';
constexpr UINT64 kEditFlagPlus = 1;
constexpr UINT64 kEditFlagMinus = 2;

// A question's range, for signed and unsigned numbers alike.
class Range {
 public:
  Range(const NumberRange& range, VALUE_FORMAT format)
      : mRange(range), mSignBit(IsSignedFormat(format) ? UINT64{1} << 63 : 0) {}

  bool Contains(UINT64 number) const { return !Below(number, mRange.Minimum) && !Below(mRange.Maximum, number); }

  UINT64 AlignToStep(UINT64 number) const {
    return mRange.Step != 0 ? number - (number - mRange.Minimum) % mRange.Step : number;
  }

  // A step that would pass the limit is not made.
  UINT64 StepUp(UINT64 number) const { return HasRoom(number, mRange.Maximum) ? number + mRange.Step : number; }
  UINT64 StepDown(UINT64 number) const { return HasRoom(mRange.Minimum, number) ? number - mRange.Step : number; }

 private:
  bool Below(UINT64 a, UINT64 b) const { return (a ^ mSignBit) < (b ^ mSignBit); }
  bool HasRoom(UINT64 from, UINT64 to) const { return Below(from, to) && to - from >= mRange.Step; }

  NumberRange mRange;
  UINT64 mSignBit;
};

}  // namespace

// What does not fit is cut before the box's edge, at a word or, in a word longer than the box, at a character: a second
// line would spill below the box.
CEditBoxWidget::CEditBoxWidget(CView* parent) : CEntryField(parent) { mText.MultiLine = false; }

CEditBoxWidget::~CEditBoxWidget() {
  Wipe(mEdit);
  Wipe(mDisplayText);
}

void CEditBoxWidget::ApplyAttributes(const AttributeList& list) {
  CEntryField::ApplyAttributes(list);
  // The text ends as far inside the box as it begins.
  mText.RightInset = 2 * list.Get(ATTR_TEXT_X).value_or(0);
  if (list.Has(ATTR_EDIT_COMMIT_ON_CHANGE)) mCommitOnChange = true;
}

void CEditBoxWidget::SetBoundValue(WidgetValue value) {
  CEntryField::SetBoundValue(std::move(value));
  mDisplayText = FormatValueText(mBoundValue, mValueFormat, GetBase());
  mChanged = false;
  Revert();
  FitToText();
}

void CEditBoxWidget::Revert() {
  Wipe(mEdit);
  mEdit.reserve(mMaximumLength);
  mEdit.assign(mDisplayText, 0, mMaximumLength);
  IsMasked() ? ShowEdit() : mText.SetText(mDisplayText);
}

void CEditBoxWidget::ShowEdit() { mText.SetText(IsMasked() ? std::u16string(mEdit.size(), kMaskCharacter) : mEdit); }

void CEditBoxWidget::ShowNumber(UINT64 number) {
  mDisplayText = FormatValueText(WidgetValue::FromNumber(number), mValueFormat, GetBase());
  Revert();
}

bool CEditBoxWidget::OnAction(TUI_ACTION_CODE action) {
  switch (action) {
    case TUI_ACT_SELECT: return Commit();
    case TUI_ACT_PLUS:
    case TUI_ACT_MINUS: return Step(action);
    case TUI_ACT_BACKSPACE: return DeleteCharacter();
    case TUI_ACT_SPACE: return TypeSpace();
    default: return CEntryField::OnAction(action) || TypeCharacter(action);
  }
}

bool CEditBoxWidget::TypeCharacter(TUI_ACTION_CODE action) {
  CHAR16 character = GetKeyChar();
  const bool replaces = mCommitOnChange && !mChanged && mMaximumLength != 0;
  if (GetKeyScanCode() != 0 || character < u' ' || (IsFull() && !replaces)) return false;
  if (!IsText()) {
    character = ToUpper(character);
    if (GetBase() == NumberBase::Hexadecimal ? HexDigitValue(character) < 0 : !IsDigit(character)) return true;
  }

  SendEvent({WIDGET_EVENT_EDIT_BEGIN});
  if (replaces) mEdit.clear();
  mChanged = true;
  const bool accepted = !IsMasked() || OfferKeyToOwner(action);
  // Only the owner keeps a secret, in memory that it wipes.
  if (accepted && !IsFull()) mEdit += IsMasked() ? kMaskCharacter : character;
  ShowEdit();
  return accepted;
}

bool CEditBoxWidget::TypeSpace() {
  if (mValueFormat != VALUE_FORMAT_STRING || IsFull()) return false;
  mEdit += u' ';
  mChanged = true;
  ShowEdit();
  return true;
}

bool CEditBoxWidget::DeleteCharacter() {
  if (!mEdit.empty() && !mChanged) SendEvent({WIDGET_EVENT_EDIT_BEGIN});
  if (mEdit.empty()) return false;
  mEdit.pop_back();
  mChanged = true;
  ShowEdit();
  if (IsMasked()) OfferKeyToOwner(TUI_ACT_BACKSPACE);
  return true;
}

// False when the owner refuses it.
bool CEditBoxWidget::OfferKeyToOwner(TUI_ACTION_CODE action) {
  WidgetEvent event = DesktopKeyEvent(action);
  event.Data = WidgetValue::FromNumber(event.Key.UnicodeChar);
  SendEvent(event);
  const auto answer = static_cast<CHAR16>(event.Data.AsNumber());
  return answer != 0 && answer != kRefusedCharacter;
}

bool CEditBoxWidget::Step(TUI_ACTION_CODE action) {
  const bool up = action == TUI_ACT_PLUS;
  if (!IsText()) return StepNumber(up);
  // In the middle of typing, a hyphen is a hyphen.
  if (IsMasked() || !mCommitOnChange || mChanged) return TypeCharacter(action);

  // The driver that owns the text steps it, in its callback.
  const UINT64 flag = up ? kEditFlagPlus : kEditFlagMinus;
  gEditFlags |= flag;
  const bool taken = Commit();
  gEditFlags &= ~flag;
  return taken;
}

bool CEditBoxWidget::StepNumber(bool up) {
  if (!GetRange() || mDisplayText.empty()) return false;
  const Range range(*GetRange(), mValueFormat);
  SendEvent({WIDGET_EVENT_EDIT_BEGIN});
  const UINT64 number = ParseValueText(mDisplayText, mValueFormat, GetBase()).AsNumber();
  ShowNumber(up ? range.StepUp(number) : range.StepDown(number));
  mChanged = true;
  if (mCommitOnChange) Commit();
  return true;
}

// What the owner does next often takes the focus away, which must not commit a second time.
bool CEditBoxWidget::Commit() {
  const HeldBranch held(GetView());
  mChanged = false;
  OverlayReset();
  if (mMaximumLength == 0) return false;
  if (IsMasked()) return CommitMaskedText();
  IsText() ? CommitText() : CommitNumber();
  return true;
}

bool CEditBoxWidget::CommitMaskedText() {
  const bool movedOn = OfferToAncestors(*GetView(), TUI_ACT_DOWN);
  SendEvent({WIDGET_EVENT_ACTIVATE});
  return movedOn;
}

void CEditBoxWidget::CommitText() {
  if (mEdit.size() < mMinimumLength) {
    Revert();
    return PageReportInvalidInput(GetCallbackContext());
  }
  mDisplayText = mEdit;
  SendEvent({WIDGET_EVENT_ACTIVATE, WidgetValue::FromText(mEdit)});
}

void CEditBoxWidget::CommitNumber() {
  const Range range(*GetRange(), mValueFormat);
  // A value that came too long for the field is judged whole, not as it was cut.
  const bool cut = mDisplayText.size() > mMaximumLength && mText.GetText() == mDisplayText;
  const WidgetValue typed = ParseValueText(cut ? mDisplayText : mEdit, mValueFormat, GetBase());
  if (!typed || !range.Contains(typed.AsNumber())) {
    Revert();
    return PageReportInvalidInput(GetCallbackContext());
  }
  const UINT64 number = range.AlignToStep(typed.AsNumber());
  ShowNumber(number);
  if (GetView()->GetClickable()) SendEvent({WIDGET_EVENT_ACTIVATE, WidgetValue::FromNumber(number)});
}

void CEditBoxWidget::CommitPendingChange() {
  if (mEdit.empty()) Revert();
  if (mCommitOnChange && mChanged) Commit();
}

void CEditBoxWidget::OnClick(const PointerEvent&) {
  if (IsUsable() && GetView()->GetClickable()) OpenInputPanel();
}

void CEditBoxWidget::OnPointerUpOutside(const PointerEvent&) {
  if (!IsUsable()) return;
  if (!OverlayIsPointerOverFrame()) OverlayReset();
  CommitPendingChange();
}

void CEditBoxWidget::OnFocusOut() {
  CEntryField::OnFocusOut();
  if (!IsUsable()) return;
  CommitPendingChange();
  OverlayReset();
}
