#pragma once

#include "engine/core/forms/records.h"
#include "engine/text/dialogs/object.h"

enum FRAME_TYPE : UINT32 {
  FRAME_TYPE_MAIN,
  FRAME_TYPE_TITLE,
  FRAME_TYPE_HELP,
  FRAME_TYPE_LEGEND,
  FRAME_TYPE_PAGE_TABS,
  FRAME_TYPE_BOTTOM,
};

// The columns between a frame's left edge and its controls.
constexpr UINTN gTuiFrameIndent = 2;

// The columns of the frame that a control is measured for.
struct TuiFrameSpan {
  // The frame keeps the last two columns free.
  static constexpr UINTN kRightMargin = 2;

  UINTN Left;
  UINTN Width;

  // Of a control that fills the frame.
  UINTN ControlWidth() const { return Width - gTuiFrameIndent - kRightMargin; }
};

// A rectangle of cells with colours: the base of every control and pop-up.
class TUI_CONTROL : public TUI_OBJECT {
 public:
  // EFI_UNSUPPORTED for a record that is not valid or has no opcode.
  virtual EFI_STATUS Initialize(const SETUP_CONTROL_RECORD& record);

  // EFI_UNSUPPORTED when the control does not take the focus.
  virtual EFI_STATUS SetFocus(bool /*focus*/) { return EFI_UNSUPPORTED; }
  virtual void SetDimensions(UINTN width, UINTN height);
  // The rows that the control needs in such a frame.
  virtual UINTN GetControlHeight(const TuiFrameSpan& /*frame*/) { return Height; }

  void SetPosition(UINTN column, UINTN row);
  // A colour of 0 keeps the present one.
  void SetAttributes(UINT8 foreground, UINT8 background);

  UINT8 Attribute() const { return Foreground | Background; }
  bool Contains(const MOUSE_ACTION_DATA& mouse) const;

  SETUP_CONTROL_RECORD Record;
  UINTN Column = 0;
  UINTN Row = 0;
  UINTN Width = 0;
  UINTN Height = 0;
  UINT8 Foreground = 0;
  UINT8 Background = 0;
  bool Focused = false;
  bool PopupOpen = false;  // or an entry is being typed
  FRAME_TYPE FrameType = FRAME_TYPE_MAIN;

 protected:
  // A SetFocus that refuses while a condition hides or greys the control.
  EFI_STATUS SetFocusChecked(bool focus);

  // A GetControlHeight for a control that shows nothing but its prompt.
  UINTN PromptHeight(const TuiFrameSpan& frame) const;

  // What the action means to the control; nothing for a mouse event outside it.
  TUI_ACTION_CODE CodeFor(const TUI_ACTION& action) const;

  // Cut to the width on a control of one row, wrapped into it otherwise.
  void DrawPrompt(std::u16string_view prompt, UINTN width, UINT8 attribute) const;
  void MarkDirty() const;
};
