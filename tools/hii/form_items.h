// The parts that a form set is written with. They nest as the menus do:
//
//   Form(1, u"Network", {
//     Checkbox(u"Use DHCP", store[&Settings::Dhcp]).Default(1).Help(u"Ask a server for the address."),
//     GrayOutIf(Equals(store[&Settings::Dhcp], 1), {
//       Numeric(u"Prefix Length", store[&Settings::Prefix], 8, 30).Default(24),
//     }),
//     Submenu(2, u"Link", {OneOf(u"Speed", store[&Settings::Speed], {u"Auto", {u"1 Gb/s", 3}})}),
//   })
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/uefi/ifr.h"
#include "tools/hii/blob.h"

namespace tools {

// An English text. Equal texts share a string, unless the id is pinned.
struct Phrase {
  Phrase(const CHAR16* text = u"") : Text(text) {}
  Phrase(std::u16string text, UINT16 id = 0) : Text(std::move(text)), Id(id) {}

  std::u16string Text;
  UINT16 Id = 0;
  bool EnglishOnly = false;
};

inline Phrase Pinned(UINT16 id, std::u16string text) { return {std::move(text), id}; }

// A text that the running driver replaces with one that reads the same in every language, such as a reading with its
// unit. Only the English package holds it, where a read in any other language ends, so that one call replaces it.
inline Phrase Live(UINT16 id, std::u16string text) {
  Phrase phrase(std::move(text), id);
  phrase.EnglishOnly = true;
  return phrase;
}

// Some bytes of a varstore. In a name/value varstore, the offset is the string id of the name.
struct Field {
  UINT16 Store = 0;
  UINT16 Offset = 0;
  UINT16 Width = 0;

  Field At(size_t offset, size_t width) const {
    return {Store, static_cast<UINT16>(Offset + offset), static_cast<UINT16>(width)};
  }

  template <typename Record, typename Member>
  Field operator[](Member Record::*member) const {
    const Record record{};
    return At(reinterpret_cast<const UINT8*>(&(record.*member)) - BytesOf(record).data(), sizeof(Member));
  }

  template <typename T>
  Field Element(size_t index) const {
    return At(index * sizeof(T), sizeof(T));
  }

  auto operator<=>(const Field&) const = default;  // NOLINT(modernize-use-nullptr): no pointer is compared
};

struct VarStore {
  UINT16 Id = 0;
  std::u16string Name = {};
  EFI_GUID VendorGuid = {};
  UINT16 Size = 0;
  IfrOp Kind = IfrOp::VarStore;  // or VarStoreEfi, or VarStoreNameValue
  UINT32 Attributes = 0;

  Field Whole() const { return {Id, 0, Size}; }
  Field At(size_t offset, size_t width) const { return Whole().At(offset, width); }
  Field operator[](auto member) const { return Whole()[member]; }
};

// One opcode, from its operands.
Blob Opcode(IfrOp op, const auto&... operands) {
  const Blob body = Pack(operands...);
  return Pack(op, static_cast<UINT8>(body.size() + 2), body);
}

// Opcodes in postfix order. A field stands for the first question that edits exactly those bytes.
struct Expression {
  Expression(Blob code = {}) : Code(std::move(code)) {}

  Blob Code;
  std::vector<std::pair<size_t, Field>> Questions;  // where in the code each one's id belongs
};

Expression Always();
Expression Number(UINT64 value);
Expression ValueOf(Field field);
Expression Equals(Field field, UINT16 value);
Expression Apply(IfrOp op, const std::vector<Expression>& operands);
inline Expression Not(const Expression& operand) { return Apply(IfrOp::Not, {operand}); }

struct Option {
  Option(const CHAR16* text) : Text(text) {}
  Option(Phrase text, UINT64 value) : Text(std::move(text)), Value(value) {}

  Phrase Text;
  std::optional<UINT64> Value;  // its position, when not given
};

struct Item;
using Items = std::vector<Item>;

// A form, a statement, a question or a condition, with all that it holds.
struct Item {
  Item& Help(Phrase text) { return Set(HelpText, std::move(text)); }
  // Questions without an id of their own are numbered from FormSet::kFirstUnpinnedQuestion.
  Item& Id(UINT16 questionId) { return Set(QuestionId, questionId); }
  Item& Interactive(UINT16 questionId) { return Id(questionId).Flag(EFI_IFR_FLAG_CALLBACK); }
  Item& ResetRequired() { return Flag(EFI_IFR_FLAG_RESET_REQUIRED); }
  Item& ReadOnly() { return Flag(EFI_IFR_FLAG_READ_ONLY); }
  Item& Default(UINT64 value) { return Set(StandardDefault, value); }
  // Where it is not given, the fail-safe default is the standard one.
  Item& FailSafe(UINT64 value) { return Set(FailSafeDefault, value); }
  Item& Signed() { return Set(OpcodeFlags, EFI_IFR_DISPLAY_INT_DEC); }
  Item& Hexadecimal() { return Set(OpcodeFlags, EFI_IFR_DISPLAY_UINT_HEX); }
  Item& RefreshEvery(UINT8 seconds) { return Set(RefreshInterval, seconds); }
  // Greyed out at the user's access level, whatever its conditions say. Only pre-built pages know of this.
  Item& AdministratorOnly() { return Set(Restricted, true); }
  // Adds to its scope: checks, options under a condition, raw opcodes.
  Item& Containing(const Items& more);

  IfrOp Op = IfrOp::None;  // None is raw code
  Phrase Prompt = {};
  Field Storage = {};
  Phrase HelpText = {};
  Phrase SecondText = {};
  UINT16 QuestionId = 0;
  UINT16 Target = 0;  // a form id; of a reset button, the default store
  UINT8 QuestionFlags = 0;
  UINT8 OpcodeFlags = 0;
  UINT8 RefreshInterval = 0;
  bool Restricted = false;
  UINT64 Value = 0;  // of an option
  UINT64 Minimum = 0;
  UINT64 Maximum = 0;
  UINT64 Step = 0;
  std::optional<UINT64> StandardDefault = {};
  std::optional<UINT64> FailSafeDefault = {};
  Expression Test = {};
  Items Scope = {};

 private:
  Item& Flag(UINT8 flag) { return Set(QuestionFlags, static_cast<UINT8>(QuestionFlags | flag)); }
  Item& Set(auto& field, auto value) {
    field = std::move(value);
    return *this;
  }
};

Item Form(UINT16 formId, Phrase title, Items items);
// A REF together with the form that it leads to.
Item Submenu(UINT16 formId, Phrase title, Items items);
Item Goto(Phrase prompt, UINT16 formId);

Item Subtitle(Phrase text);
Item Text(Phrase prompt, Phrase value = {});
Item ResetButton(Phrase prompt, UINT16 defaultStore);

Item OneOf(Phrase prompt, Field storage, const std::vector<Option>& options);
Item OrderedList(Phrase prompt, Field storage, const std::vector<Option>& options);  // one element for each option
Item OneOfOption(Phrase text, UINT64 value);
Item Checkbox(Phrase prompt, Field storage);
Item Numeric(Phrase prompt, Field storage, UINT64 minimum, UINT64 maximum, UINT64 step = 1);
Item String(Phrase prompt, Field storage, UINT8 minimumLength = 0);
Item Password(Phrase prompt, Field storage, UINT16 minimumLength = 0);
// Without storage, these two are the real-time clock's.
Item Date(Phrase prompt, Field storage = {});
Item Time(Phrase prompt, Field storage = {});
Item Action(Phrase prompt, Phrase configuration = {});

Item SuppressIf(Expression test, Items items);
Item GrayOutIf(Expression test, Items items);
Item DisableIf(Expression test, Items items);
Item InconsistentIf(Expression test, Phrase error);
Item NoSubmitIf(Expression test, Phrase error);

// Several items where one is expected.
Item Group(Items items);
// Opcodes as they are. Pre-built pages hold no controls for them.
Item Raw(Blob opcodes);

}  // namespace tools
