#include "tools/hii/form_set.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/uefi/hii.h"

namespace tools {
namespace {

constexpr EFI_GUID kClassExtensionGuid = Guid("0F0B1735-87A0-4193-B266-538C38AF48CE");
constexpr UINT32 kRefreshTicksPerSecond = 5;

[[noreturn]] void Fail(const char* message, unsigned number) {
  std::fprintf(stderr, "form set: %s %u\n", message, number);
  std::abort();
}

CONTROL_KIND KindOf(IfrOp op) {
  switch (op) {
    case IfrOp::Subtitle: return CONTROL_KIND_SUBTITLE;
    case IfrOp::Text: return CONTROL_KIND_TEXT;
    case IfrOp::ResetButton: return CONTROL_KIND_RESET_BUTTON;
    case IfrOp::Ref: return CONTROL_KIND_REF;
    case IfrOp::OneOf: return CONTROL_KIND_ONE_OF;
    case IfrOp::OrderedList: return CONTROL_KIND_ORDERED_LIST;
    case IfrOp::Checkbox: return CONTROL_KIND_CHECKBOX;
    case IfrOp::Numeric: return CONTROL_KIND_NUMERIC;
    case IfrOp::String: return CONTROL_KIND_STRING;
    case IfrOp::Password: return CONTROL_KIND_PASSWORD;
    case IfrOp::Date: return CONTROL_KIND_DATE;
    case IfrOp::Time: return CONTROL_KIND_TIME;
    case IfrOp::Action: return CONTROL_KIND_ACTION;
    case IfrOp::InconsistentIf: return CONTROL_KIND_INCONSISTENT_IF;
    case IfrOp::NoSubmitIf: return CONTROL_KIND_NO_SUBMIT_IF;
    default: return CONTROL_KIND_NONE;
  }
}

bool IsCheck(IfrOp op) { return op == IfrOp::InconsistentIf || op == IfrOp::NoSubmitIf; }

bool IsQuestion(IfrOp op) {
  const bool statement = op == IfrOp::Subtitle || op == IfrOp::Text || op == IfrOp::ResetButton;
  return KindOf(op) != CONTROL_KIND_NONE && !statement && !IsCheck(op);
}

Blob NumberOfWidth(UINT64 value, size_t width) {
  Blob bytes = Pack(value);
  bytes.resize(width);
  return bytes;
}

size_t ValueWidth(const Item& question) {
  return question.Op == IfrOp::OrderedList ? question.Storage.Width / question.Maximum : question.Storage.Width;
}

UINT8 ValueType(const Item& question) { return static_cast<UINT8>(std::countr_zero(ValueWidth(question)) & 3); }

std::optional<UINT64> FailSafeOf(const Item& item) {
  return item.FailSafeDefault ? item.FailSafeDefault : item.StandardDefault;
}

UINT32 ControlFlags(const Item& item) {
  const bool clock = (item.Op == IfrOp::Date || item.Op == IfrOp::Time) && item.Storage.Store == 0;
  const bool neverRefreshed = item.Op == IfrOp::Numeric || item.Op == IfrOp::Checkbox;
  const UINT32 interval = clock ? 1 : neverRefreshed ? 0 : item.RefreshInterval;
  UINT32 flags = kControlValid | std::min(interval * kRefreshTicksPerSecond, 0xFFu) << kControlParameterShift;
  if (item.Restricted) flags |= kControlGrayedForUser;
  if (item.QuestionFlags & EFI_IFR_FLAG_RESET_REQUIRED) flags |= kControlResetRequired;
  if (item.QuestionFlags & EFI_IFR_FLAG_READ_ONLY) flags |= kControlReadOnly;
  if (item.QuestionFlags & EFI_IFR_FLAG_CALLBACK) flags |= kControlInteractive;
  return flags;
}

Blob StoreOpcode(const VarStore& store) {
  const std::string ascii(store.Name.begin(), store.Name.end());
  const std::string_view name = ascii;
  switch (store.Kind) {
    case IfrOp::VarStoreEfi:
      return Opcode(store.Kind, EFI_IFR_VARSTORE_EFI{store.Id, store.VendorGuid, store.Attributes, store.Size}, name);
    case IfrOp::VarStoreNameValue: return Opcode(store.Kind, EFI_IFR_VARSTORE_NAME_VALUE{store.Id, store.VendorGuid});
    default: return Opcode(store.Kind, EFI_IFR_VARSTORE{store.VendorGuid, store.Id, store.Size}, name);
  }
}

class Encoder {
 public:
  EncodedFormSet Run(const FormSet& set) {
    mResult.Row = {set.FormSetGuid, set.Class, set.Subclass};
    mResult.Strings[kLanguageNameId] = u"English";
    for (const Phrase& phrase : set.OtherStrings) Intern(phrase);
    NumberQuestions(set.Forms);

    Open(Opcode(IfrOp::FormSet,
                EFI_IFR_FORM_SET{set.FormSetGuid, Intern(set.Title), Intern(set.Help), 1, set.ClassGuid}));
    Emit(Opcode(IfrOp::Guid, EFI_IFR_GUID_EXTENSION{kClassExtensionGuid, EFI_IFR_EXTEND_OP_CLASS, set.Class}));
    Emit(Opcode(IfrOp::Guid, EFI_IFR_GUID_EXTENSION{kClassExtensionGuid, EFI_IFR_EXTEND_OP_SUBCLASS, set.Subclass}));
    for (const UINT16 id : {EFI_HII_DEFAULT_CLASS_STANDARD, EFI_HII_DEFAULT_CLASS_MANUFACTURING}) {
      Emit(Opcode(IfrOp::DefaultStore, UINT16{0}, id));
    }
    for (const VarStore& store : set.Stores) Emit(StoreOpcode(store));
    WriteAll(set.Forms, {});
    Close();
    mResult.FormsPackage = Package(EFI_HII_PACKAGE_FORMS, mCode);
    return std::move(mResult);
  }

 private:
  // What stands around the item being written.
  struct Context {
    bool InForm = false;
    size_t OutermostCondition = 0;
    const Item* Question = nullptr;
  };

  size_t Position() const { return sizeof(EFI_HII_PACKAGE_HEADER) + mCode.size(); }
  void Emit(const Blob& opcodes) { Append(mCode, opcodes); }
  void Close() { Emit(Opcode(IfrOp::End)); }
  void Open(Blob opcode) {
    opcode[1] |= EFI_IFR_OPENS_SCOPE;
    Emit(opcode);
  }

  UINT16 OpcodesSince(size_t position) const {
    UINT16 count = 0;
    for (size_t at = position - sizeof(EFI_HII_PACKAGE_HEADER); at + 1 < mCode.size(); ++count) {
      at += std::max(mCode[at + 1] & EFI_IFR_LENGTH_MASK, 2);
    }
    return count;
  }

  UINT16 Intern(const Phrase& phrase) {
    UINT16 id = phrase.Id;
    if (id == 0) {
      id = mUnpinned.emplace(phrase.Text, FormSet::kFirstUnpinnedString + mUnpinned.size()).first->second;
    }
    if (mResult.Strings.emplace(id, phrase.Text).first->second != phrase.Text) Fail("two texts for string", id);
    if (phrase.EnglishOnly) mResult.EnglishOnly.insert(id);
    return id;
  }

  void NumberQuestions(const Items& items) {
    for (const Item& item : items) {
      if (IsQuestion(item.Op)) {
        const UINT16 id = item.QuestionId != 0 ? item.QuestionId : mNextQuestion++;
        mQuestionIds[&item] = id;
        mQuestionOfField.emplace(item.Storage, id);
      }
      NumberQuestions(item.Scope);
    }
  }

  Blob Resolve(const Expression& expression) const {
    Blob code = expression.Code;
    for (const auto& [at, field] : expression.Questions) {
      const auto question = mQuestionOfField.find(field);
      if (question == mQuestionOfField.end()) Fail("a condition tests bytes without a question in store", field.Store);
      CopyBytes(MutableBytes(code).subspan(at), BytesOf(question->second));
    }
    return code;
  }

  void WriteAll(const Items& items, const Context& context) {
    for (const Item& item : items) {
      if (item.Op == IfrOp::None) {
        Emit(Resolve(item.Test));
        WriteAll(item.Scope, context);
      } else if (item.Op == IfrOp::Form) {
        mWaitingForms.push_back(&item);
        if (!context.InForm) WriteWaitingForms(context);
      } else if (item.Op == IfrOp::OneOfOption) {
        WriteOption(item, *context.Question);
      } else if (KindOf(item.Op) == CONTROL_KIND_NONE || IsCheck(item.Op)) {
        WriteCondition(item, context);
      } else {
        WriteControl(item, context);
      }
    }
  }

  // The forms of submenus follow the form that leads to them.
  void WriteWaitingForms(Context context) {
    context.InForm = true;
    for (; !mWaitingForms.empty(); mWaitingForms.pop_front()) {
      const Item& form = *mWaitingForms.front();
      mResult.Forms.push_back({form.Target, Intern(form.Prompt)});
      mOpcodesInScopes = 0;
      Open(Opcode(IfrOp::Form, EFI_IFR_FORM{form.Target, Intern(form.Prompt)}));
      WriteAll(form.Scope, context);
      Close();
    }
  }

  void WriteCondition(const Item& item, Context context) {
    if (context.OutermostCondition == 0) context.OutermostCondition = Position();
    if (IsCheck(item.Op)) {
      IMAGE_CONTROL& check = AddControl(item).Header;
      check.Condition = static_cast<INT64>(context.OutermostCondition);
    }
    Open(IsCheck(item.Op) ? Opcode(item.Op, Intern(item.Prompt)) : Opcode(item.Op));
    Emit(Resolve(item.Test));
    WriteAll(item.Scope, context);
    Close();
  }

  void WriteOption(const Item& option, const Item& question) {
    const auto flags = static_cast<UINT8>((question.StandardDefault == option.Value ? EFI_IFR_OPTION_DEFAULT : 0) |
                                          (FailSafeOf(question) == option.Value ? EFI_IFR_OPTION_DEFAULT_MFG : 0) |
                                          ValueType(question));
    Emit(Opcode(option.Op, EFI_IFR_ONE_OF_OPTION{Intern(option.Prompt), flags, ValueType(question)},
                NumberOfWidth(option.Value, ValueWidth(question))));
  }

  // Every control gets a scope, so that the count of opcodes before it tells it from the others of its form.
  void WriteControl(const Item& item, const Context& context) {
    Describe(item, context);
    Open(ControlOpcode(item));
    const size_t scopeStart = Position();
    if (item.Op == IfrOp::Numeric) {
      WriteDefault(item, EFI_HII_DEFAULT_CLASS_STANDARD, item.StandardDefault);
      WriteDefault(item, EFI_HII_DEFAULT_CLASS_MANUFACTURING, FailSafeOf(item));
    }
    if (item.RefreshInterval != 0) Emit(Opcode(IfrOp::Refresh, item.RefreshInterval));
    WriteAll(item.Scope, {.InForm = true, .Question = &item});
    Close();
    mOpcodesInScopes += OpcodesSince(scopeStart);
  }

  void WriteDefault(const Item& question, UINT16 store, std::optional<UINT64> value) {
    if (!value) return;
    Emit(Opcode(IfrOp::Default, EFI_IFR_DEFAULT{store, ValueType(question)},
                NumberOfWidth(*value, ValueWidth(question))));
  }

  Blob ControlOpcode(const Item& item) {
    const UINT16 prompt = Intern(item.Prompt);
    const UINT16 help = Intern(item.HelpText);
    if (item.Op == IfrOp::Subtitle) return Opcode(item.Op, prompt, help, item.OpcodeFlags);
    if (item.Op == IfrOp::Text) return Opcode(item.Op, EFI_IFR_TEXT{prompt, help, Intern(item.SecondText)});
    if (item.Op == IfrOp::ResetButton) return Opcode(item.Op, EFI_IFR_RESET_BUTTON{prompt, help, item.Target});
    const UINT16 offset = item.Storage.Store != 0 ? item.Storage.Offset : UINT16_MAX;
    const EFI_IFR_QUESTION question{
        prompt, help, mQuestionIds.at(&item), item.Storage.Store, offset, item.QuestionFlags};
    return Opcode(item.Op, question, QuestionOperands(item));
  }

  Blob QuestionOperands(const Item& item) {
    const auto limits = [&item](size_t width) {
      return Pack(NumberOfWidth(item.Minimum, width), NumberOfWidth(item.Maximum, width));
    };
    switch (item.Op) {
      case IfrOp::OneOf:
      case IfrOp::Numeric:
        return Pack(static_cast<UINT8>(item.OpcodeFlags | ValueType(item)), limits(ValueWidth(item)),
                    NumberOfWidth(item.Step, ValueWidth(item)));
      case IfrOp::Checkbox:
        return Pack(static_cast<UINT8>((item.StandardDefault.value_or(0) ? EFI_IFR_CHECKBOX_DEFAULT : 0) |
                                       (FailSafeOf(item).value_or(0) ? EFI_IFR_CHECKBOX_DEFAULT_MFG : 0)));
      case IfrOp::Password: return limits(sizeof(UINT16));
      case IfrOp::String: return Pack(limits(sizeof(UINT8)), item.OpcodeFlags);
      case IfrOp::OrderedList: return Pack(static_cast<UINT8>(item.Maximum), item.OpcodeFlags);
      case IfrOp::Action: return Pack(Intern(item.SecondText));
      case IfrOp::Ref: return Pack(item.Target);
      default: return Pack(item.OpcodeFlags);
    }
  }

  EncodedControl& AddControl(const Item& item) {
    EncodedControl& control = mResult.Forms.back().Controls.emplace_back();
    control.Header.Kind = KindOf(item.Op);
    control.Header.Flags = ControlFlags(item);
    control.Header.KeyA = mOpcodesInScopes;
    return control;
  }

  void Describe(const Item& item, const Context& context) {
    EncodedControl& control = AddControl(item);
    IMAGE_CONTROL& header = control.Header;
    header.Opcode = Position();
    if (context.OutermostCondition != 0) header.Condition = static_cast<INT64>(context.OutermostCondition - Position());
    header.Prompt = Intern(item.Prompt);
    header.Help = item.Op != IfrOp::Subtitle ? Intern(item.HelpText) : 0;
    header.QuestionId = IsQuestion(item.Op) ? mQuestionIds.at(&item) : item.Target;
    control.Storage = item.Storage;
    if (item.Op == IfrOp::Ref) control.DestinationForm = item.Target;
    if (item.StandardDefault) {
      header.DefaultWidth = header.DefaultWidthCopy = item.Storage.Width;
      control.StandardDefault = NumberOfWidth(*item.StandardDefault, item.Storage.Width);
      control.FailSafeDefault = NumberOfWidth(*FailSafeOf(item), item.Storage.Width);
    }
  }

  EncodedFormSet mResult;
  Blob mCode;
  std::map<std::u16string, UINT16> mUnpinned;
  std::map<const Item*, UINT16> mQuestionIds;
  std::map<Field, UINT16> mQuestionOfField;
  std::deque<const Item*> mWaitingForms;
  UINT16 mNextQuestion = FormSet::kFirstUnpinnedQuestion;
  UINT16 mOpcodesInScopes = 0;
};

}  // namespace

EncodedFormSet Encode(const FormSet& formSet) { return Encoder().Run(formSet); }

Blob EncodedFormSet::PackageList(const std::map<std::string, Phrasebook>& translations) const {
  std::vector<Blob> packages = {FormsPackage, StringPackage(kLanguages.front(), Strings)};
  for (const auto& [language, phrasebook] : translations) {
    StringTable translated = Strings;
    for (const UINT16 id : EnglishOnly) translated.erase(id);
    for (auto& [id, text] : translated) {
      if (const auto found = phrasebook.find(text); found != phrasebook.end()) text = found->second;
    }
    packages.push_back(StringPackage(language, translated));
  }
  return tools::PackageList(Row.FormSetGuid, packages);
}

}  // namespace tools
