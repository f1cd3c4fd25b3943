#include "engine/core/forms/ifr_opcode.h"

namespace {

constexpr size_t kHeaderLength = 2;

enum class Limit { Minimum, Maximum, Step };

size_t NumericWidth(IfrOpcode opcode) { return IfrTypeWidth(IfrGetKindFlags(opcode) & EFI_IFR_NUMERIC_SIZE); }

UINT64 NumericLimit(IfrOpcode opcode, Limit limit) {
  if (opcode.Code() != IfrOp::Numeric) return 0;
  const size_t width = NumericWidth(opcode);
  return opcode.Number(sizeof(EFI_IFR_FLAGGED_QUESTION) + static_cast<size_t>(limit) * width, width);
}

}  // namespace

IfrOpcode::IfrOpcode(std::span<const UINT8> bytes) {
  if (bytes.size() < kHeaderLength) return;
  const size_t length = bytes[1] & EFI_IFR_LENGTH_MASK;
  if (length < kHeaderLength || length > bytes.size()) return;
  mStart = bytes.data();
  mPackageEnd = bytes.data() + bytes.size();
}

bool IfrOpcode::IsQuestion() const {
  using enum IfrOp;
  const IfrOp code = Code();
  return code == OneOf || code == Checkbox || code == Numeric || code == Password || code == Action || code == Ref ||
         code == Date || code == Time || code == String || code == OrderedList;
}

bool IfrOpcode::IsCondition() const {
  using enum IfrOp;
  const IfrOp code = Code();
  return code == SuppressIf || code == GrayOutIf || code == DisableIf || code == InconsistentIf || code == NoSubmitIf;
}

bool IfrOpcode::IsExpression() const {
  using enum IfrOp;
  const IfrOp code = Code();
  return (code >= EqIdVal && code <= Not) || (code >= ToLower && code <= Map) || code == Version ||
         (code >= Match && code <= Set) || (code >= Equal && code <= Span) || code == Catenate;
}

std::span<const UINT8> IfrOpcode::Operands(size_t skip) const {
  if (kHeaderLength + skip >= Length()) return {};
  return {mStart + kHeaderLength + skip, mStart + Length()};
}

UINT64 IfrOpcode::Number(size_t skip, size_t width) const {
  const UINT64 number = As<UINT64>(skip);
  return width < sizeof(number) ? number & ((UINT64{1} << width * 8) - 1) : number;
}

IfrOpcode IfrOpcode::Next() const { return IfrOpcode({mStart + Length(), mPackageEnd}); }

IfrOpcode IfrOpcode::NextSibling() const {
  if (!OpensScope()) return Next();
  IfrScope inner = Scope();
  while (inner != inner.end()) ++inner;
  return (*inner).Next();
}

IfrScope IfrOpcode::Scope() const { return IfrScope(OpensScope() ? Next() : IfrOpcode()); }

IfrOpcode IfrOpcode::FindInScope(IfrOp code) const {
  for (IfrOpcode inner : Scope()) {
    if (inner.Code() == code) return inner;
  }
  return {};
}

IfrScope& IfrScope::operator++() {
  if (mCurrent.OpensScope()) ++mDepth;
  if (mCurrent.Code() == IfrOp::End) --mDepth;
  mCurrent = mCurrent.Next();
  return *this;
}

UINT16 IfrGetHelpId(IfrOpcode opcode) {
  const bool hasHelp = opcode.IsQuestion() || opcode.Code() == IfrOp::ResetButton || opcode.Code() == IfrOp::Text;
  return hasHelp ? opcode.As<EFI_IFR_STATEMENT>().Help : 0;
}

UINT16 IfrGetTitleId(IfrOpcode opcode) {
  switch (opcode.Code()) {
    case IfrOp::Form: return opcode.As<EFI_IFR_FORM>().Title;
    case IfrOp::Subtitle: return opcode.As<EFI_IFR_STATEMENT>().Prompt;
    case IfrOp::FormSet: return opcode.As<EFI_IFR_FORM_SET>().Title;
    default: return 0;
  }
}

UINT16 IfrGetStorageOffset(IfrOpcode opcode) {
  return opcode.IsQuestion() ? opcode.As<EFI_IFR_QUESTION>().VarStoreInfo : 0;
}

UINT16 IfrGetStorageWidth(IfrOpcode opcode) {
  constexpr UINT64 kMostCharacters = 0xFFFF / sizeof(CHAR16);
  switch (opcode.Code()) {
    case IfrOp::OneOf:
    case IfrOp::Numeric: return static_cast<UINT16>(NumericWidth(opcode));
    case IfrOp::Checkbox: return 1;
    case IfrOp::Date: return sizeof(EFI_HII_DATE);
    case IfrOp::Time: return sizeof(EFI_HII_TIME);
    case IfrOp::Password:
    case IfrOp::String: return static_cast<UINT16>(std::min(IfrGetMaximum(opcode), kMostCharacters) * sizeof(CHAR16));
    default: return 0;
  }
}

UINT64 IfrGetMinimum(IfrOpcode opcode) {
  if (opcode.Code() == IfrOp::Password) return opcode.As<EFI_IFR_PASSWORD>().MinSize;
  if (opcode.Code() == IfrOp::String) return opcode.As<EFI_IFR_STRING>().MinSize;
  return NumericLimit(opcode, Limit::Minimum);
}

UINT64 IfrGetMaximum(IfrOpcode opcode) {
  if (opcode.Code() == IfrOp::Password) return opcode.As<EFI_IFR_PASSWORD>().MaxSize;
  if (opcode.Code() == IfrOp::String) return opcode.As<EFI_IFR_STRING>().MaxSize;
  return NumericLimit(opcode, Limit::Maximum);
}

UINT64 IfrGetStep(IfrOpcode opcode) { return NumericLimit(opcode, Limit::Step); }

UINT8 IfrGetKindFlags(IfrOpcode opcode) {
  using enum IfrOp;
  const IfrOp code = opcode.Code();
  const bool hasFlags = code == Numeric || code == OneOf || code == Checkbox || code == Date || code == Time;
  return hasFlags ? opcode.As<EFI_IFR_FLAGGED_QUESTION>().Flags : 0;
}

UINT16 IfrGetTextTwoId(IfrOpcode opcode) {
  return opcode.Code() == IfrOp::Text ? opcode.As<EFI_IFR_TEXT>().TextTwo : 0;
}

size_t IfrTypeWidth(UINT8 type) {
  switch (type) {
    case EFI_IFR_TYPE_NUM_SIZE_8:
    case EFI_IFR_TYPE_BOOLEAN: return 1;
    case EFI_IFR_TYPE_NUM_SIZE_16:
    case EFI_IFR_TYPE_STRING: return 2;
    case EFI_IFR_TYPE_NUM_SIZE_32: return 4;
    case EFI_IFR_TYPE_NUM_SIZE_64: return 8;
    case EFI_IFR_TYPE_TIME: return sizeof(EFI_HII_TIME);
    case EFI_IFR_TYPE_DATE: return sizeof(EFI_HII_DATE);
    case EFI_IFR_TYPE_REF: return sizeof(EFI_HII_REF);
    default: return 0;
  }
}
