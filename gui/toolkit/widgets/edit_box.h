#pragma once

#include "gui/toolkit/widgets/entry_field.h"

// One line for a number, a text or a password. It reports WIDGET_EVENT_EDIT_BEGIN, and the committed value with
// WIDGET_EVENT_ACTIVATE. A masked field also reports each character and Backspace, as the event of the action's number.
class CEditBoxWidget final : public CEntryField {
 public:
  // The owner of a masked field refuses a character by putting this, or 0, into the event's data.
  static constexpr CHAR16 kRefusedCharacter = 0x2000;

  explicit CEditBoxWidget(CView* parent);
  ~CEditBoxWidget() override;

  void ApplyAttributes(const AttributeList& list) override;
  void SetBoundValue(WidgetValue value) override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnFocusOut() override;

 private:
  bool TypeCharacter(TUI_ACTION_CODE action);
  bool TypeSpace();
  bool DeleteCharacter();
  bool Step(TUI_ACTION_CODE action);
  bool StepNumber(bool up);
  bool OfferKeyToOwner(TUI_ACTION_CODE action);

  bool Commit();
  bool CommitMaskedText();
  void CommitText();
  void CommitNumber();
  void CommitPendingChange();

  bool IsFull() const { return mEdit.size() >= mMaximumLength; }
  void ShowNumber(UINT64 number);
  void Revert();
  void ShowEdit();

  std::u16string mDisplayText;  // the last committed text
  std::u16string mEdit;
  bool mCommitOnChange = false;
  bool mChanged = false;
};
