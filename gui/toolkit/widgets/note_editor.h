#pragma once

#include "gui/toolkit/widgets/entry_field.h"
#include "gui/toolkit/widgets/focus_search.h"

inline constexpr int NOTE_EDITOR_MAX_LINES = 9;

// A text of several lines with a caret. It reports nothing: on losing the focus it makes the note its bound value,
// unless the note is empty.
class CNoteEditorWidget final : public CEntryField {
 public:
  explicit CNoteEditorWidget(CView* parent);

  void ApplyAttributes(const AttributeList& list) override;
  void SetBoundValue(WidgetValue value) override;
  void RefreshVisualState() override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;

 private:
  bool TypeCharacter();
  void MoveCaretVertically(Direction direction);
  int CountLines();
  void ShowNote();
  void ShowCaret(bool shown);

  std::u16string mNote;
  size_t mCaret = 0;  // before the character of that index
};
