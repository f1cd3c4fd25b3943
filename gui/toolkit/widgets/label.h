#pragma once

#include "gui/toolkit/widgets/text_item.h"

// A prompt, a heading or a read-only value. A click on it is reported as WIDGET_EVENT_LABEL_CLICK.
class CLabelWidget : public CTextItem {
 public:
  explicit CLabelWidget(CView* parent);

  void ApplyAttributes(const AttributeList& list) override;
  void SetBoundValue(WidgetValue value) override;
  void RefreshVisualState() override;
  void OnClick(const PointerEvent& event) override;

 private:
  void FollowText();

  INT32 mMinimumHeight = 0;
  bool mHasText = false;
};
