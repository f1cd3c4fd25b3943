#pragma once

#include "gui/toolkit/widgets/captioned_button.h"

// A text button with a second, small button at its right edge, which shows under the pointer.
class CTextButtonWithIconWidget final : public CCaptionedButton {
 public:
  // The data of WIDGET_EVENT_ACTIVATE.
  static constexpr UINT32 kTrailingIcon = 0;  // a click on it, or Delete
  static constexpr UINT32 kMainButton = 3;    // a double click, F4 or Activate

  explicit CTextButtonWithIconWidget(CView* parent);

  void ApplyAttributes(const AttributeList& list) override;
  void SetBoundValue(WidgetValue value) override;
  void Activate() override;
  void RefreshVisualState() override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnClick(const PointerEvent& event) override;
  // The mouse driver's double click.
  void OnThirdButton(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnFocusOut() override;

 private:
  void Report(UINT32 part);
  bool IsOnTrailingButton(const PointerEvent& event) const;
  void ShowTrailingIcon(VisualState look);

  CView& mTrailingView;
  UINT16 mTrailingIcon = 0;
  UINT16 mTrailingHoverIcon = 0;
  bool mPointerOnIcon = false;
};
