#include "engine/text/application/controls/clock_controls.h"

#include <type_traits>
#include <utility>

#include "engine/core/console_strings.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/questions.h"
#include "engine/core/hii_strings.h"
#include "engine/text/application/weekday.h"
#include "engine/text/screen/drawing.h"
#include "engine/text/screen/text_layout.h"
#include "engine/text/screen/text_numbers.h"
#include "resources/strings.h"

namespace {

constexpr UINT16 gTuiWeekdayStringIds[] = {kStrShortSunday,   kStrShortMonday, kStrShortTuesday, kStrShortWednesday,
                                           kStrShortThursday, kStrShortFriday, kStrShortSaturday};
constexpr UINTN kYearDigits = 4;

template <auto Member>
constexpr TUI_CLOCK_CONTROL::Field FieldOf(UINT16 lowest, UINT16 highest, UINTN digits = 2) {
  using Number = std::remove_reference_t<decltype(EFI_TIME{}.*Member)>;
  return {lowest, highest, digits, [](const EFI_TIME& time) -> UINT16 { return time.*Member; },
          [](EFI_TIME& time, UINT16 value) { time.*Member = static_cast<Number>(value); }};
}

constexpr TUI_CLOCK_CONTROL::Fields kHourMinuteSecond = {
    FieldOf<&EFI_TIME::Hour>(0, 23), FieldOf<&EFI_TIME::Minute>(0, 59), FieldOf<&EFI_TIME::Second>(0, 59)};
constexpr TUI_CLOCK_CONTROL::Fields kMonthDayYear = {FieldOf<&EFI_TIME::Month>(1, 12), FieldOf<&EFI_TIME::Day>(1, 31),
                                                     FieldOf<&EFI_TIME::Year>(0, 9999, kYearDigits)};

constexpr TUI_CLOCK_CONTROL::Methods kOwnMethods = {
    [](TUI_CLOCK_CONTROL& control) { return control.TUI_FORM_CONTROL::Draw(); },
    [](TUI_CLOCK_CONTROL& control, TUI_ACTION& action) { return control.Handle(action, {}); },
};

}  // namespace

TUI_CLOCK_CONTROL::Methods gTuiTimeControlClass = kOwnMethods;
TUI_CLOCK_CONTROL::Methods gTuiDateControlClass = kOwnMethods;

EFI_STATUS TUI_CLOCK_CONTROL::HandleAction(TUI_ACTION& action) {
  if (action.Kind != TUI_KIND_TIMER) mShown = Read();
  return mMethods.HandleAction(*this, action);
}

EFI_STATUS TUI_CLOCK_CONTROL::SetFocus(bool focus) {
  if (focus != Focused) {
    mField = 0;
    PopupOpen = false;
  }
  return SetFocusChecked(focus);
}

EFI_TIME TUI_CLOCK_CONTROL::Read() const {
  EFI_TIME time{};
  return EFI_ERROR(ControlReadDateTime(Record, time)) ? EFI_TIME{} : time;
}

bool TUI_CLOCK_CONTROL::Write(const EFI_TIME& time) const { return !EFI_ERROR(ControlWriteDateTime(Record, time)); }

std::u16string TUI_CLOCK_CONTROL::FieldText(const EFI_TIME& time, size_t field) const {
  const UINT16 value = mFields[field].Get(time);
  return mFields[field].Digits == kYearDigits ? FormatWideString(u"%04d", value) : FormatTwoDigits(value);
}

void TUI_CLOCK_CONTROL::PaintFields(const EFI_TIME& time, std::u16string_view lead,
                                    std::u16string_view separator) const {
  PaintPrompt(PromptAttribute());
  UINTN column = ValueColumn();
  const auto put = [&](std::u16string_view text, bool highlighted = false) {
    ScreenDrawString(column, Row, text, ValueAttribute(highlighted));
    column += TextCells(text);
  };
  put(u"[");
  put(lead);
  for (size_t field = 0; field < mFields.size(); ++field) {
    const bool current = Focused && field == mField;
    put(current && PopupOpen ? mDigits : FieldText(time, field), current);
    put(field + 1 < mFields.size() ? separator : u"]");
  }
}

EFI_STATUS TUI_CLOCK_CONTROL::Handle(TUI_ACTION& action, Manner manner) {
  if (action.Kind == TUI_KIND_TIMER) return OnTick();
  return action.Kind == TUI_KIND_NONE || !Focused || Record.IsReadOnly() ? EFI_UNSUPPORTED : OnKey(action, manner);
}

EFI_STATUS TUI_CLOCK_CONTROL::OnKey(const TUI_ACTION& action, Manner manner) {
  TUI_ACTION_CODE code = action.Code();
  if (action.Kind == TUI_KIND_MOUSE) {
    const bool hit = manner.WholeRowIsClickable ? action.Mouse.Row == Row : Contains(action.Mouse);
    if (!hit || code != TUI_ACT_SELECT) code = TUI_ACT_NONE;
  }
  if (code == TUI_ACT_ABORT) return std::exchange(PopupOpen, false) ? EFI_SUCCESS : EFI_UNSUPPORTED;
  if (code == TUI_ACT_DIGIT) {
    TypeDigit(action.Character());
    return Draw();
  }

  if (manner.WritesTypedDigits) Commit();
  switch (code) {
    case TUI_ACT_SELECT:
    case TUI_ACT_NEXT_FIELD: mField = (mField + 1) % mFields.size(); return EFI_SUCCESS;
    case TUI_ACT_PREV_FIELD: mField = (mField + mFields.size() - 1) % mFields.size(); return EFI_SUCCESS;
    case TUI_ACT_PLUS:
    case TUI_ACT_MINUS: Step(code == TUI_ACT_PLUS); return EFI_SUCCESS;
    default: return EFI_UNSUPPORTED;
  }
}

void TUI_CLOCK_CONTROL::TypeDigit(CHAR16 digit) {
  if (!std::exchange(PopupOpen, true)) mDigits = FieldText(Read(), mField);
  mDigits += digit;
  mDigits.erase(0, mDigits.size() - mFields[mField].Digits);
}

void TUI_CLOCK_CONTROL::Step(bool up) {
  const EFI_TIME before = Read();
  const Field& field = mFields[mField];
  const UINT16 value = field.Get(before);
  EFI_TIME after = before;
  if (up) {
    field.Set(after, value >= field.Highest ? field.Lowest : value + 1);
  } else {
    field.Set(after, value <= field.Lowest ? field.Highest : value - 1);
  }
  const bool written = WriteStepped(after, up);
  mDigits = FieldText(written ? after : before, mField);
  PopupOpen = true;
}

void TUI_CLOCK_CONTROL::Commit() {
  if (!std::exchange(PopupOpen, false)) return;
  EFI_TIME time = Read();
  mFields[mField].Set(time, static_cast<UINT16>(TextToNumber(mDigits, 10)));
  ControlBackupValue(&Record);
  Write(time);
  const bool inVariable = (IfrGetKindFlags(Record.Opcode) & EFI_IFR_CLOCK_STORAGE) == EFI_IFR_CLOCK_STORAGE_NORMAL;
  if (inVariable && Record.IsInteractive()) Ignore(ControlInvokeCallback(Record, CallbackRequest::Changing));
}

TUI_TIME_CONTROL::TUI_TIME_CONTROL() : TUI_CLOCK_CONTROL(gTuiTimeControlClass, kHourMinuteSecond) {}

void TUI_TIME_CONTROL::Paint() {
  if (!PopupOpen) mShown = Read();
  PaintFields(mShown, u"", u":");
}

TUI_DATE_CONTROL::TUI_DATE_CONTROL() : TUI_CLOCK_CONTROL(gTuiDateControlClass, kMonthDayYear) {}

void TUI_DATE_CONTROL::Paint() {
  const EFI_TIME date = Read();
  PaintFields(date, GetConsoleString(gTuiWeekdayStringIds[DateGetWeekday(date)]) + u" ", u"/");
}

// The clock refuses a day that the month does not have. Going up, the first takes its place; going down, the last.
bool TUI_DATE_CONTROL::WriteStepped(EFI_TIME& date, bool up) const {
  constexpr UINT8 kShortestMonth = 28;
  while (!Write(date)) {
    if (date.Day <= kShortestMonth) return false;
    date.Day = up ? 1 : date.Day - 1;
  }
  return true;
}
