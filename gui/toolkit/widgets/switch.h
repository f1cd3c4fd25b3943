#pragma once

#include "gui/toolkit/widgets/responsive_item.h"

// On or off. It never changes its own value: it asks for the other one, as the data of WIDGET_EVENT_ACTIVATE.
class CSwitchWidget final : public CResponsiveItem {
 public:
  // The values of ATTR_SWITCH_CAPTIONS. Any other gives "PWM" and "DC".
  static constexpr UINT8 kNoCaptions = 0;
  static constexpr UINT8 kOnOffCaptions = 1;

  explicit CSwitchWidget(CView* parent);

  bool IsOn() const { return mOn; }

  void ApplyAttributes(const AttributeList& list) override;
  // The picture follows at the next SetState.
  void SetBoundValue(WidgetValue value) override;
  CView* GetContentChild() override { return &mCaptionView; }
  void Activate() override;
  void RefreshVisualState() override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void OnHoverBegan(const PointerEvent&) override;
  void OnHoverEnded(const PointerEvent&) override;
  void NameCaptions(std::u16string_view on, std::u16string_view off);

  CView& mCaptionView;
  CTextObject& mOnCaption;
  CTextObject& mOffCaption;
  PerState<ItemImage> mOnImages;
  PerState<ItemImage> mOffImages;
  VisualState mPictured = VisualState::Normal;  // the last state that had pictures of its own
  UINT8 mCaptionMode = kOnOffCaptions;
  bool mOn = false;
};
