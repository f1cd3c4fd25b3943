#include "engine/core/forms/questions.h"

#include "base/text.h"
#include "engine/core/console_strings.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/config_strings.h"
#include "engine/core/forms/control_reader.h"
#include "engine/core/forms/expression.h"
#include "engine/core/glyph_widths.h"
#include "engine/core/hii_strings.h"
#include "engine/core/options/option_lists.h"
#include "engine/core/variables/field_log.h"
#include "engine/core/variables/variable_cache.h"
#include "platform/uefi/services.h"
#include "resources/strings.h"

namespace {

// Calls `visit` for each ONE_OF_OPTION that is not suppressed.
template <typename Visitor>
void IfrCollectOptions(const SETUP_CONTROL_RECORD& control, Visitor visit) {
  control.Opcode.VisitScope([&](IfrOpcode opcode) {
    if (opcode.Code() == IfrOp::OneOfOption) visit(opcode, opcode.As<EFI_IFR_ONE_OF_OPTION>());
    return opcode.Code() != IfrOp::SuppressIf || !ExpressionIsTrue(opcode, control);
  });
}

UINT8 AsIntegerType(UINT8 type) { return type <= EFI_IFR_TYPE_NUM_SIZE_64 ? type : EFI_IFR_TYPE_NUM_SIZE_8; }

UINT8 ClockStorage(const SETUP_CONTROL_RECORD& control) {
  if (!control.Opcode) return EFI_IFR_CLOCK_STORAGE_TIME;
  const bool isRef = control.Opcode.Code() == IfrOp::Ref;
  return (isRef ? control.Opcode.As<EFI_IFR_QUESTION>().Flags : IfrGetKindFlags(control.Opcode)) &
         EFI_IFR_CLOCK_STORAGE;
}

UINT8 FirstInRange(UINT8 wanted, UINT8 stored, UINT8 highest, UINT8 fallback) {
  if (wanted <= highest) return wanted;
  return stored <= highest ? stored : fallback;
}

EFI_STATUS ReadCachedDateTime(const SETUP_CONTROL_RECORD& control, EFI_TIME& time) {
  EFI_IFR_TYPE_VALUE value{};
  const bool isDate = control.Kind == CONTROL_KIND_DATE;
  RETURN_IF_ERROR(
      VarCacheReadField(control.Variable, control.Offset, isDate ? sizeof(value.Date) : sizeof(value.Time), &value));
  if (isDate) {
    time.Year = value.Date.Year;
    time.Month = value.Date.Month;
    time.Day = value.Date.Day;
  } else {
    time.Hour = value.Time.Hour;
    time.Minute = value.Time.Minute;
    time.Second = value.Time.Second;
  }
  return EFI_SUCCESS;
}

EFI_STATUS WriteCachedDateTime(const SETUP_CONTROL_RECORD& control, const EFI_TIME& time) {
  EFI_TIME stored{.Month = 1, .Day = 1};
  Ignore(ReadCachedDateTime(control, stored));
  if (control.Kind == CONTROL_KIND_DATE) {
    const EFI_HII_DATE date{time.Year, FirstInRange(time.Month, stored.Month, 12, 1),
                            FirstInRange(time.Day, stored.Day, 31, 1)};
    return VarCacheWriteField(control.Variable, control.Offset, sizeof(date), &date);
  }
  const EFI_HII_TIME clock{FirstInRange(time.Hour, stored.Hour, 23, 0), FirstInRange(time.Minute, stored.Minute, 59, 0),
                           FirstInRange(time.Second, stored.Second, 59, 0)};
  return VarCacheWriteField(control.Variable, control.Offset, sizeof(clock), &clock);
}

// False when storage has nothing for the whole of the field.
bool ReadStoredField(const SETUP_CONTROL_RECORD& control, MutableBytes field) {
  const size_t end = control.Offset + field.size();
  if (!VariableIsPlain(control.Variable)) {
    return end <= gSetupVariableList[control.Variable].Size &&
           !EFI_ERROR(ConfigReadQuestion(control.Variable, control.Offset, field));
  }
  const PoolBuffer stored = VariableReadByIndex(control.Variable);
  if (stored.size() >= end) CopyBytes(field, stored.Span().subspan(control.Offset));
  return stored.empty() || stored.size() >= end;
}

}  // namespace

CONTROL_OPTION_LIST IfrGetOptionList(const SETUP_CONTROL_RECORD& control) {
  if (control.PrivateOptions) return {OptionTextsList(control), *control.PrivateOptions};
  if (control.Opcode.Code() == IfrOp::Checkbox) return {gSetupHiiHandle, {{kStrDisabled, 0}, {kStrEnabled, 1}}};
  CONTROL_OPTION_LIST list{control.Handle, {}};
  IfrCollectOptions(control, [&](IfrOpcode opcode, EFI_IFR_ONE_OF_OPTION option) {
    const UINT64 value = opcode.Number(sizeof(option), IfrTypeWidth(AsIntegerType(option.Type)));
    list.Options.push_back({option.Option, value, option.Flags});
  });
  return list;
}

UINT8 IfrGetOrderedListElementType(const SETUP_CONTROL_RECORD& control) {
  if (control.PrivateOptions) return EFI_IFR_TYPE_NUM_SIZE_16;
  std::optional<UINT8> type;
  IfrCollectOptions(control, [&](IfrOpcode, EFI_IFR_ONE_OF_OPTION option) { type = type.value_or(option.Type); });
  return AsIntegerType(type.value_or(EFI_IFR_TYPE_NUM_SIZE_8));
}

UINT64 ControlReadNumber(const SETUP_CONTROL_RECORD& control) {
  UINT64 number = 0;
  Ignore(VarCacheReadField(control.Variable, control.Offset, std::min<size_t>(control.Width, sizeof(number)), &number));
  return number;
}

std::u16string ControlReadText(const SETUP_CONTROL_RECORD& control) {
  std::vector<UINT8> field(control.Width);
  Ignore(VarCacheReadField(control.Variable, control.Offset, field.size(), field.data()));
  return WideTextIn(field);
}

EFI_STATUS ControlWriteNumber(const SETUP_CONTROL_RECORD& control, UINT64 value) {
  return VarCacheWriteField(control.Variable, control.Offset, std::min<size_t>(control.Width, sizeof(value)), &value);
}

EFI_STATUS ControlWriteText(const SETUP_CONTROL_RECORD& control, std::u16string_view text) {
  std::vector<UINT8> field = QuestionBytesOfText(text, control.Width);
  const EFI_STATUS status = VarCacheWriteField(control.Variable, control.Offset, field.size(), field.data());
  Wipe(field);
  return status;
}

UINT16 ControlGetValueWidth(const SETUP_CONTROL_RECORD& control) {
  if (control.Kind == CONTROL_KIND_TEXT) return sizeof(EFI_STRING_ID);
  if (control.Kind == CONTROL_KIND_ORDERED_LIST) return control.Opcode.As<EFI_IFR_ORDERED_LIST>().MaxContainers;
  return control.Width;
}

bool ControlIsEncodedPassword(const SETUP_CONTROL_RECORD& control) {
  return control.Variable == SETUP_VAR_PASSWORDS || control.Variable == SETUP_VAR_HDD_SECURITY;
}

EFI_STATUS ControlReadDateTime(const SETUP_CONTROL_RECORD& control, EFI_TIME& time) {
  // The clock moves on its own.
  if (ClockStorage(control) != EFI_IFR_CLOCK_STORAGE_NORMAL) VarCacheNoteOutsideRead();
  BOOLEAN enabled = false;
  BOOLEAN pending = false;
  switch (ClockStorage(control)) {
    case EFI_IFR_CLOCK_STORAGE_TIME: return gRuntimeServices->GetTime(&time, nullptr);
    case EFI_IFR_CLOCK_STORAGE_WAKEUP: return gRuntimeServices->GetWakeupTime(&enabled, &pending, &time);
    case EFI_IFR_CLOCK_STORAGE_NORMAL: return ReadCachedDateTime(control, time);
    default: return EFI_UNSUPPORTED;
  }
}

EFI_STATUS ControlWriteDateTime(const SETUP_CONTROL_RECORD& control, const EFI_TIME& time) {
  switch (ClockStorage(control)) {
    case EFI_IFR_CLOCK_STORAGE_TIME: return gRuntimeServices->SetTime(&time);
    case EFI_IFR_CLOCK_STORAGE_WAKEUP: return gRuntimeServices->SetWakeupTime(true, &time);
    case EFI_IFR_CLOCK_STORAGE_NORMAL: return WriteCachedDateTime(control, time);
    default: return EFI_UNSUPPORTED;
  }
}

EFI_STATUS ControlLoadValue(const SETUP_CONTROL_RECORD& control) {
  const bool isDateOrTime = control.Kind == CONTROL_KIND_DATE || control.Kind == CONTROL_KIND_TIME;
  if (isDateOrTime && ClockStorage(control) != EFI_IFR_CLOCK_STORAGE_NORMAL) return EFI_SUCCESS;
  // The language and the orders are stored in another form than their controls see.
  if (!control.HasValue() || control.Variable == SETUP_VAR_LANGUAGE || VariableIsOrder(control.Variable)) {
    return EFI_SUCCESS;
  }
  if (!(gSetupVariableList[control.Variable].Flags & kVariableCacheOnly)) {
    std::vector<UINT8> stored(control.Width);
    std::vector<UINT8> cached(control.Width);
    if (!ReadStoredField(control, stored)) return EFI_SUCCESS;
    Ignore(VarCacheReadField(control.Variable, control.Offset, cached.size(), cached.data()));
    if (stored != cached) return VarCacheWriteField(control.Variable, control.Offset, stored.size(), stored.data());
  }
  if (control.IsInteractive()) {
    ControlBackupValue(nullptr);
    Ignore(ControlInvokeCallback(control, CallbackRequest::Retrieve));
  }
  return EFI_SUCCESS;
}

UINTN HiiGetStringColumns(EFI_HII_HANDLE handle, UINT16 stringId) {
  return stringId == kNoString ? 0 : GetStringCells(GetConsoleString(handle, stringId));
}

UINTN HiiGetTextBlockColumns(EFI_HII_HANDLE handle, UINT16 stringId) {
  constexpr std::u16string_view kLineEnd = u"\r\n";
  const std::u16string text = stringId == kNoString ? u"" : GetConsoleString(handle, stringId);
  UINTN widest = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(kLineEnd, start), text.size());
    widest = std::max(widest, GetStringCells(text.substr(start, end - start)));
    start = end + kLineEnd.size();
  }
  return widest;
}
