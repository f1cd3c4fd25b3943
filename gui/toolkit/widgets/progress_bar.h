#pragma once

#include "gui/toolkit/item_base.h"

// A white strip with a bar that grows in whole percents. Its value is the amount done, in 32 bits.
class CProgressBarWidget final : public CItemBase {
 public:
  explicit CProgressBarWidget(CView* parent);

  // What the values from now on are measured against. 0 stands for 100.
  void SetMaximum(UINT32 maximum) { mMaximum = maximum; }

  void ApplyAttributes(const AttributeList& list) override;
  void SetBoundValue(WidgetValue value) override;
  void SetState(ITEM_STATE state) override;
  CView* GetContentChild() override { return GetView(); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CView& mBar;
  UINT32 mMaximum = 0;
};
