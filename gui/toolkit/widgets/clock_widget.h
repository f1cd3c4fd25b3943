#pragma once

#include "gui/toolkit/timer_service.h"
#include "gui/toolkit/widgets/text_button.h"

// The real-time clock: date and weekday, the time in large figures, and an icon. Enter or a click anywhere on it is
// reported as WIDGET_EVENT_ACTIVATE.
class CClockWidget final : public CResponsiveItem {
 public:
  explicit CClockWidget(CView* parent);

  void ApplyAttributes(const AttributeList& list) override;
  void SetState(ITEM_STATE state) override;
  void Activate() override { ReportEvent(WIDGET_EVENT_ACTIVATE); }
  CView* GetContentChild() override;
  void RefreshVisualState() override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnClick(const PointerEvent& event) override;

 private:
  void OnHoverBegan(const PointerEvent& event) override { PassToParent(&CView::OnPointerEnter, event); }
  void OnHoverEnded(const PointerEvent& event) override { PassToParent(&CView::OnPointerLeave, event); }

  void ApplyIcon(const AttributeList& list);
  void PlaceTexts();
  void ShowTime();

  CTextButtonWidget& mButton;
  CTextObject& mDate;
  CTextObject& mTime;
  CTextObject& mWeekday;
  CObjectTimer mTimer{[this] { ShowTime(); }};
};
