#pragma once

#include "gui/toolkit/item_base.h"

// A horizontal rule in the text colour.
class CSeparatorWidget final : public CItemBase {
 public:
  explicit CSeparatorWidget(CView* parent);

  void ApplyAttributes(const AttributeList& list) override;
  CView* GetContentChild() override { return &mLine; }
  void OnYChanged() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CView& mLine;
};
