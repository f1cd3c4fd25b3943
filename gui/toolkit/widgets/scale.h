#pragma once

#include "gui/toolkit/item_base.h"

// A dial from 0 to 900: a ring of ticks, two pictures that turn with the value, and the value as a text.
class CScaleWidget final : public CItemBase {
 public:
  explicit CScaleWidget(CView* parent);

  void ApplyAttributes(const AttributeList& list) override;
  void SetQuestionData(QuestionData data) override;
  void SetBoundValue(WidgetValue value) override;
  CView* GetContentChild() override { return GetView(); }
  void Draw(COffscreenSurface& surface) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void DrawTick(gfx::Canvas& canvas, INT64 degrees) const;

  CView& mFirstOverlay;
  CView& mSecondOverlay;
  CTextObject& mCaption;
  NumberBase mBase = NumberBase::SignedDecimal;
  // Degrees, clockwise from the right.
  INT64 mMinimumAngle = 0;
  INT64 mMaximumAngle = 0;
};
