#include "engine/core/forms/control_reader.h"

#include "base/byte_reader.h"
#include "engine/core/forms/questions.h"
#include "engine/core/hii_strings.h"

namespace {

constexpr EFI_GUID kCheckboxMarkGuid = Guid("7FDE1BF0-D936-4E50-AEF6-56A16D461CB6");
// The board's forms name the fail-safe store by this id, not by EFI_HII_DEFAULT_CLASS_MANUFACTURING.
constexpr UINT16 kManufacturingDefaultId = 0x20;
constexpr UINT32 kRefreshUnitsPerSecond = 5;

CONTROL_KIND ControlKindForCheckbox(IfrOpcode checkbox) {
  for (IfrOpcode inner : checkbox.Scope()) {
    if (inner.Code() == IfrOp::Guid && inner.As<EFI_GUID>() == kCheckboxMarkGuid) return CONTROL_KIND_GUID_CHECKBOX;
  }
  return CONTROL_KIND_CHECKBOX;
}

void SetParameter(SETUP_CONTROL_RECORD& control, UINT32 value) {
  control.Flags = (control.Flags & ~kControlParameterMask) | std::min(value, 0xFFu) << kControlParameterShift;
}

// A value as the question stores it.
std::vector<UINT8> IfrReadTypedValue(const SETUP_CONTROL_RECORD& question, UINT8 type, Bytes operands) {
  if (type != EFI_IFR_TYPE_BUFFER) operands = operands.first(std::min(operands.size(), IfrTypeWidth(type)));
  const bool holdsText = question.Kind == CONTROL_KIND_STRING || question.Kind == CONTROL_KIND_PASSWORD;
  if (type == EFI_IFR_TYPE_STRING && holdsText) {
    return QuestionBytesOfText(GetHiiString(question.Handle, ReadAt<UINT16>(operands, 0)), question.Width);
  }
  std::vector<UINT8> value(operands.begin(), operands.end());
  value.resize(question.Width ? question.Width : IfrTypeWidth(type));
  return value;
}

// None for a default that has to be computed.
std::optional<std::vector<UINT8>> ReadDefaultValue(const SETUP_CONTROL_RECORD& question, IfrOpcode opcode) {
  const UINT8 type = opcode.As<EFI_IFR_DEFAULT>().Type;
  if (type != EFI_IFR_TYPE_OTHER) {
    if (opcode.OpensScope() && type > EFI_IFR_TYPE_BUFFER) return std::nullopt;
    return IfrReadTypedValue(question, type, opcode.Operands(sizeof(EFI_IFR_DEFAULT)));
  }
  const IfrOpcode constant = opcode.Next().Next();
  const bool isLoneConstant = opcode.Next().Code() == IfrOp::Value && constant.Code() >= IfrOp::Uint8 &&
                              constant.Code() <= IfrOp::Uint64 && constant.Next().Code() == IfrOp::End;
  if (!isLoneConstant) return std::nullopt;
  return IfrReadTypedValue(question, EFI_IFR_TYPE_NUM_SIZE_64, constant.Operands());
}

// A question that names any default has both; the one that it does not name is zero.
void SetDefaults(SETUP_CONTROL_RECORD& question, const std::vector<UINT8>& value, bool standard, bool manufacturing) {
  question.StandardDefault.resize(value.size());
  question.ManufacturingDefault.resize(value.size());
  if (standard) question.StandardDefault = value;
  if (manufacturing) question.ManufacturingDefault = value;
}

void ReadDefault(SETUP_CONTROL_RECORD& question, IfrOpcode opcode) {
  const UINT16 store = opcode.As<EFI_IFR_DEFAULT>().DefaultId;
  auto value = ReadDefaultValue(question, opcode);
  if (value) {
    SetDefaults(question, *value, store == EFI_HII_DEFAULT_CLASS_STANDARD, store == kManufacturingDefaultId);
    question.DefaultEntries.push_back({store, std::move(*value)});
  } else {
    question.Flags |= kControlDefaultExpression;
  }
}

void ReadOption(SETUP_CONTROL_RECORD& question, IfrOpcode opcode) {
  const auto option = opcode.As<EFI_IFR_ONE_OF_OPTION>();
  if (!(option.Flags & (EFI_IFR_OPTION_DEFAULT | EFI_IFR_OPTION_DEFAULT_MFG))) return;
  // One option cannot say what a whole order is.
  if (question.Kind == CONTROL_KIND_ORDERED_LIST) return;
  SetDefaults(question, IfrReadTypedValue(question, option.Type, opcode.Operands(sizeof(option))),
              option.Flags & EFI_IFR_OPTION_DEFAULT, option.Flags & EFI_IFR_OPTION_DEFAULT_MFG);
}

void ReadQuestionHeader(SETUP_CONTROL_RECORD& question) {
  const auto header = question.Opcode.As<EFI_IFR_QUESTION>();
  question.QuestionId = header.QuestionId;
  question.Width = QuestionGetWidth(question.Opcode);
  if (header.Flags & EFI_IFR_FLAG_RESET_REQUIRED) question.Flags |= kControlResetRequired;
  if (header.Flags & EFI_IFR_FLAG_READ_ONLY) question.Flags |= kControlReadOnly;
  if (header.Flags & EFI_IFR_FLAG_CALLBACK) question.Flags |= kControlInteractive;

  const UINT8 flags = IfrGetKindFlags(question.Opcode);
  switch (question.Opcode.Code()) {
    case IfrOp::Checkbox:
      if (flags & (EFI_IFR_CHECKBOX_DEFAULT | EFI_IFR_CHECKBOX_DEFAULT_MFG)) {
        SetDefaults(question, {1}, flags & EFI_IFR_CHECKBOX_DEFAULT, flags & EFI_IFR_CHECKBOX_DEFAULT_MFG);
      }
      break;
    case IfrOp::Date:
    case IfrOp::Time:
      if ((flags & EFI_IFR_CLOCK_STORAGE) == EFI_IFR_CLOCK_STORAGE_TIME) SetParameter(question, kRefreshUnitsPerSecond);
      break;
    case IfrOp::Action:
      if (IfrGetSuppressIfValue(question) == kRefreshingActionKey) SetParameter(question, 1);
      break;
    case IfrOp::Ref: question.TargetQuestion = question.Opcode.As<EFI_IFR_REF>().QuestionId; break;
    default: break;
  }
}

void QuestionScopeRead(SETUP_CONTROL_RECORD& control) {
  for (IfrOpcode inner : control.Opcode.Scope()) {
    switch (inner.Code()) {
      case IfrOp::OneOfOption: ReadOption(control, inner); break;
      case IfrOp::Default: ReadDefault(control, inner); break;
      case IfrOp::Locked: control.Flags |= kControlReadOnly; break;
      case IfrOp::Refresh: SetParameter(control, inner.As<UINT8>() * kRefreshUnitsPerSecond); break;
      case IfrOp::RefreshId: control.Flags |= kControlRefreshEvent; break;
      case IfrOp::VarStoreDevice: control.DevicePathId = inner.As<UINT16>(); break;
      default: break;
    }
  }
  if (control.Opcode.Code() == IfrOp::Numeric || control.Opcode.Code() == IfrOp::Checkbox) SetParameter(control, 0);
}

}  // namespace

CONTROL_KIND ControlKindForOpcode(IfrOpcode opcode) {
  switch (opcode.Code()) {
    case IfrOp::Ref: return CONTROL_KIND_REF;
    case IfrOp::Text: return CONTROL_KIND_TEXT;
    case IfrOp::Date: return CONTROL_KIND_DATE;
    case IfrOp::Time: return CONTROL_KIND_TIME;
    case IfrOp::OneOf: return CONTROL_KIND_ONE_OF;
    case IfrOp::Subtitle: return CONTROL_KIND_SUBTITLE;
    case IfrOp::InconsistentIf: return CONTROL_KIND_INCONSISTENT_IF;
    case IfrOp::Checkbox: return ControlKindForCheckbox(opcode);
    case IfrOp::Numeric: return CONTROL_KIND_NUMERIC;
    case IfrOp::Password: return CONTROL_KIND_PASSWORD;
    case IfrOp::OrderedList: return CONTROL_KIND_ORDERED_LIST;
    case IfrOp::String: return CONTROL_KIND_STRING;
    case IfrOp::NoSubmitIf: return CONTROL_KIND_NO_SUBMIT_IF;
    case IfrOp::Action: return CONTROL_KIND_ACTION;
    case IfrOp::ResetButton: return CONTROL_KIND_RESET_BUTTON;
    case IfrOp::Rule: return CONTROL_KIND_RULE;
    default: return CONTROL_KIND_NONE;
  }
}

UINT16 QuestionGetWidth(IfrOpcode question) {
  if (question.Code() != IfrOp::OrderedList) return IfrGetStorageWidth(question);
  const UINT8 type = question.FindInScope(IfrOp::OneOfOption).As<EFI_IFR_ONE_OF_OPTION>().Type;
  const size_t elementWidth = type <= EFI_IFR_TYPE_NUM_SIZE_64 ? IfrTypeWidth(type) : 1;
  return static_cast<UINT16>(elementWidth * question.As<EFI_IFR_ORDERED_LIST>().MaxContainers);
}

SETUP_CONTROL_RECORD ControlRead(EFI_HII_HANDLE handle, IfrOpcode opcode, const IFR_CONDITION* condition) {
  SETUP_CONTROL_RECORD control;
  control.Handle = handle;
  control.Kind = ControlKindForOpcode(opcode);
  control.Flags = kControlValid;
  control.Condition = condition;
  if (control.IsCheck()) return control;

  control.Opcode = opcode;
  if (control.Kind == CONTROL_KIND_RULE) {
    control.QuestionId = opcode.As<UINT8>();
    return control;
  }
  control.Prompt = opcode.As<EFI_IFR_STATEMENT>().Prompt;
  control.Help = IfrGetHelpId(opcode);
  if (control.Kind == CONTROL_KIND_RESET_BUTTON) control.QuestionId = opcode.As<EFI_IFR_RESET_BUTTON>().DefaultId;
  if (opcode.IsQuestion()) ReadQuestionHeader(control);
  // What a subtitle's scope holds are controls of their own.
  if (control.Kind != CONTROL_KIND_SUBTITLE) QuestionScopeRead(control);
  return control;
}

std::vector<UINT8> QuestionBytesOfText(std::u16string_view text, size_t width) {
  std::vector<UINT8> bytes(width);
  CopyBytes(bytes, ElementBytes(text));
  return bytes;
}
