#include "engine/text/application/controls/numeric_control.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "engine/core/forms/questions.h"
#include "engine/core/variables/variable_cache.h"
#include "engine/text/dialogs/message_box.h"
#include "engine/text/screen/text_numbers.h"

namespace {

constexpr UINT8 kDecimal = 10;
constexpr UINT8 kHexadecimal = 16;

UINT8 DisplayBase(IfrOpcode opcode) {
  if (opcode.Code() != IfrOp::Numeric) return kHexadecimal;
  const UINT8 display = IfrGetKindFlags(opcode) & EFI_IFR_DISPLAY;
  if (display == EFI_IFR_DISPLAY_INT_DEC) return TEXT_NUMBER_SIGNED;
  return display == EFI_IFR_DISPLAY_UINT_HEX ? kHexadecimal : kDecimal;
}

}  // namespace

TUI_METHOD_TABLE<TUI_NUMERIC_CONTROL> gTuiNumericControlClass = {
    [](TUI_NUMERIC_CONTROL& control) { return control.TUI_FORM_CONTROL::Draw(); },
    [](TUI_NUMERIC_CONTROL& control, TUI_ACTION& action) { return control.TUI_FORM_CONTROL::HandleAction(action); },
};

EFI_STATUS TUI_NUMERIC_CONTROL::Draw() { return gTuiNumericControlClass.Draw(*this); }

EFI_STATUS TUI_NUMERIC_CONTROL::HandleAction(TUI_ACTION& action) {
  return gTuiNumericControlClass.HandleAction(*this, action);
}

EFI_STATUS TUI_NUMERIC_CONTROL::Initialize(const SETUP_CONTROL_RECORD& record) {
  RETURN_IF_ERROR(TUI_EDIT_CONTROL::Initialize(record));
  mBase = DisplayBase(Record.Opcode);
  mMinimum = Extend(IfrGetMinimum(Record.Opcode));
  mMaximum = Extend(IfrGetMaximum(Record.Opcode));
  mText = Format(Value());
  return EFI_SUCCESS;
}

bool TUI_NUMERIC_CONTROL::IsSigned() const { return mBase == TEXT_NUMBER_SIGNED; }

UINT64 TUI_NUMERIC_CONTROL::Extend(UINT64 stored) const {
  if (!IsSigned() || Record.Width == 0 || Record.Width >= sizeof(stored)) return stored;
  const UINT64 signBit = UINT64{1} << (Record.Width * 8 - 1);
  return (stored ^ signBit) - signBit;
}

bool TUI_NUMERIC_CONTROL::Less(UINT64 a, UINT64 b) const {
  return IsSigned() ? static_cast<INT64>(a) < static_cast<INT64>(b) : a < b;
}

std::u16string TUI_NUMERIC_CONTROL::Format(UINT64 value) const {
  if (IsSigned()) return FormatWideString(u"%ld", static_cast<INT64>(value));
  return FormatWideString(mBase == kHexadecimal ? u"%lx" : u"%lu", value);
}

std::optional<UINT64> TUI_NUMERIC_CONTROL::Parse(std::u16string_view text) const {
  const bool negative = text.starts_with(u'-');
  if (text.empty() || (negative && text.find(u'-', 1) != text.npos)) return mMinimum;
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  text.remove_prefix(std::min(text.find_first_not_of(u'0'), text.size()));
  if (text.empty()) return 0;

  // A number that wrapped around, or a text with a stray sign, does not print as it was typed.
  const std::u16string plain = (negative ? u"-" : u"") + std::u16string(text);
  const UINT64 value = TextToNumber(plain, mBase);
  return EqualIgnoringCase(Format(value), plain) ? std::optional(value) : std::nullopt;
}

UINT64 TUI_NUMERIC_CONTROL::Value() const {
  if (const UINT64 cached = Extend(ControlReadNumber(Record)); InRange(cached)) return cached;
  UINT64 standard = 0;
  const size_t width = std::min<size_t>(Record.Width, sizeof(standard));
  Ignore(VarCacheReadField(Record.Variable, Record.Offset, width, &standard, /*fromDefaults=*/true));
  standard = Extend(standard);
  if (Less(standard, mMinimum)) return mMinimum;
  return Less(mMaximum, standard) ? mMaximum : standard;
}

void TUI_NUMERIC_CONTROL::Paint() {
  if (!PopupOpen) mText = Format(Value());
  TUI_EDIT_CONTROL::Paint();
}

EFI_STATUS TUI_NUMERIC_CONTROL::OnInput(TUI_ACTION& action) {
  const bool isMouse = action.Kind == TUI_KIND_MOUSE;
  switch (const TUI_ACTION_CODE code = CodeFor(action)) {
    case TUI_ACT_SELECT: return Commit();
    case TUI_ACT_PLUS:
    case TUI_ACT_MINUS:
      if (!PopupOpen) return Step(code == TUI_ACT_PLUS);
      return IsSigned() ? TUI_EDIT_CONTROL::OnInput(action) : EFI_UNSUPPORTED;
    case TUI_ACT_ALPHA:
      if (mBase != kHexadecimal || HexDigitValue(action.Character()) < 0) return EFI_UNSUPPORTED;
      [[fallthrough]];
    case TUI_ACT_DIGIT:
    case TUI_ACT_BACKSPACE: return TUI_EDIT_CONTROL::OnInput(action);
    default:
      // Whatever leads away from the field commits it, and is then the frame's to handle.
      if (PopupOpen && !(isMouse && Contains(action.Mouse))) Ignore(Commit());
      return EFI_UNSUPPORTED;
  }
}

EFI_STATUS TUI_NUMERIC_CONTROL::Commit() {
  const std::optional<UINT64> value = Parse(mText);
  if (!value || !InRange(*value)) {
    TuiMessageBoxRun(MSG_INVALID_INPUT_RANGE, MessageBoxType::Ok);
    return AbandonEntry();
  }
  Ignore(StoreNumber(*value));
  PopupOpen = false;
  return EFI_SUCCESS;
}

EFI_STATUS TUI_NUMERIC_CONTROL::Step(bool up) {
  const UINT64 step = IfrGetStep(Record.Opcode);
  if (step == 0) return EFI_UNSUPPORTED;
  const UINT64 value = Value();
  // Within the range, these differences cannot overflow whether the numbers are signed or not.
  const UINT64 room = up ? mMaximum - value : value - mMinimum;
  if (InRange(value) && step <= room) Ignore(StoreNumber(up ? value + step : value - step));
  return Draw();
}
