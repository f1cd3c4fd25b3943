#pragma once

#include "gui/toolkit/item_base.h"

// A container whose children lie in a content view that fills the inner view.
class CContentPanel : public CItemBase {
 public:
  explicit CContentPanel(CView* parent) : CItemBase(parent), mContent(Create<CView>(GetInnerView())) {}

  CView* GetContentChild() override { return &mContent; }
  void OnWidthChanged() override {
    CItemBase::OnWidthChanged();
    mContent.SetWidth(GetInnerView()->GetWidth());
  }
  void OnHeightChanged() override {
    CItemBase::OnHeightChanged();
    mContent.SetHeight(GetInnerView()->GetHeight());
  }

 protected:
  CView& mContent;
};
