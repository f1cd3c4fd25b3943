#pragma once

#include "gui/toolkit/widgets/responsive_item.h"

// Two pictures that fill the inner view, one above the other.
class CLayeredImage : public CResponsiveItem {
 public:
  explicit CLayeredImage(CView* parent);

  CView* GetContentChild() override { return &mBaseView; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CView& mBaseView;
  CView& mTopView;
};

// A picture, with another above it under the pointer.
class CImageWidget : public CLayeredImage {
 public:
  using CLayeredImage::CLayeredImage;

  void ApplyAttributes(const AttributeList& list) override;
  void RefreshVisualState() override;
};

// A picture with its bound value, a text, written on it.
class CCaptionedImageWidget final : public CImageWidget {
 public:
  explicit CCaptionedImageWidget(CView* parent);

  void ApplyAttributes(const AttributeList& list) override;
  void SetBoundValue(WidgetValue value) override;

 private:
  static constexpr INT32 kCentered = -1;

  CTextObject& mCaption;
  INT32 mCaptionX = kCentered;
  INT32 mCaptionY = kCentered;
};

// A clickable picture. Its hover pictures are those of the checked state.
class CImageButtonWidget final : public CImageWidget {
 public:
  using CImageWidget::CImageWidget;

  bool IsChecked() const { return mChecked; }
  void SetChecked(bool checked);

  void Activate() override;
  void RefreshVisualState() override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnClick(const PointerEvent& event) override;

 private:
  void Show(UINT16 base, UINT16 top = 0);

  bool mChecked = false;
};
