// A checked view of one opcode in a forms package, and the properties that can be read straight from it.
#pragma once

#include <algorithm>
#include <span>

#include "platform/uefi/ifr.h"

class IfrScope;

// An opcode that is cut off, or shorter than its own header, is "no opcode" and ends every walk. The accessors may be
// called on no opcode too, and give zeroes.
class IfrOpcode {
 public:
  constexpr IfrOpcode() = default;
  // The first opcode of these bytes, which must outlive the view.
  explicit IfrOpcode(std::span<const UINT8> bytes);

  explicit operator bool() const { return mStart != nullptr; }
  bool operator==(const IfrOpcode& other) const { return mStart == other.mStart; }
  const UINT8* Address() const { return mStart; }

  IfrOp Code() const { return mStart ? IfrOp{mStart[0]} : IfrOp::None; }
  size_t Length() const { return mStart ? mStart[1] & EFI_IFR_LENGTH_MASK : 0; }
  bool OpensScope() const { return mStart && (mStart[1] & EFI_IFR_OPENS_SCOPE) && Code() != IfrOp::End; }
  bool IsQuestion() const;
  bool IsCondition() const;
  bool IsExpression() const;
  bool IsForm() const { return Code() == IfrOp::Form || Code() == IfrOp::FormMap; }

  // The bytes behind the header, less the first `skip`.
  std::span<const UINT8> Operands(size_t skip = 0) const;

  // The operands as one of the EFI_IFR structures or as a number. Fields that the opcode is too short for are zero.
  template <typename T>
  T As(size_t skip = 0) const {
    T operands{};
    const auto bytes = Operands(skip);
    std::copy_n(bytes.begin(), std::min(bytes.size(), sizeof(T)), reinterpret_cast<UINT8*>(&operands));
    return operands;
  }

  // A little-endian number of `width` bytes, at most eight, among the operands.
  UINT64 Number(size_t skip, size_t width) const;

  IfrOpcode Next() const;
  // The opcode behind this one's scope and its END.
  IfrOpcode NextSibling() const;
  // Every opcode inside this one's scope, nested ones included.
  IfrScope Scope() const;
  IfrOpcode FindInScope(IfrOp code) const;

  // Like Scope, but `visit` returns whether to go into the scope of the opcode that it was given.
  template <typename Visitor>
  void VisitScope(Visitor visit) const {
    size_t depth = OpensScope() ? 1 : 0;
    for (IfrOpcode opcode = Next(); opcode && depth > 0;) {
      const bool isEnd = opcode.Code() == IfrOp::End;
      const bool enter = !isEnd && visit(opcode) && opcode.OpensScope();
      depth = depth + enter - isEnd;
      opcode = enter ? opcode.Next() : opcode.NextSibling();
    }
  }

 private:
  const UINT8* mStart = nullptr;
  const UINT8* mPackageEnd = nullptr;
};

// Its own iterator: `for (IfrOpcode inner : opcode.Scope())`.
class IfrScope {
 public:
  struct End {};
  explicit IfrScope(IfrOpcode first) : mCurrent(first) {}
  IfrScope begin() const { return *this; }
  End end() const { return {}; }
  bool operator==(End) const { return !mCurrent || (mDepth == 0 && mCurrent.Code() == IfrOp::End); }
  IfrOpcode operator*() const { return mCurrent; }
  IfrScope& operator++();

 private:
  IfrOpcode mCurrent;
  size_t mDepth = 0;
};

// Each gives 0 for an opcode that has no such property. With a control at hand, prefer its Prompt, Help, Offset and
// Width: they also hold for list instances, ordered lists and name/value questions.
UINT16 IfrGetHelpId(IfrOpcode opcode);
UINT16 IfrGetTitleId(IfrOpcode opcode);  // of FORM, SUBTITLE or FORM_SET
UINT16 IfrGetStorageOffset(IfrOpcode opcode);
UINT16 IfrGetStorageWidth(IfrOpcode opcode);  // 0 for an ordered list

// The range of a NUMERIC, zero-extended; the length in characters of a STRING or PASSWORD.
UINT64 IfrGetMinimum(IfrOpcode opcode);
UINT64 IfrGetMaximum(IfrOpcode opcode);
UINT64 IfrGetStep(IfrOpcode opcode);

// The flags byte that is a NUMERIC's, ONE_OF's, CHECKBOX's, DATE's or TIME's own.
UINT8 IfrGetKindFlags(IfrOpcode opcode);
// The second text of a TEXT statement.
UINT16 IfrGetTextTwoId(IfrOpcode opcode);
// The size in bytes of a value of an EFI_IFR_TYPE; 0 where the type does not tell.
size_t IfrTypeWidth(UINT8 type);
