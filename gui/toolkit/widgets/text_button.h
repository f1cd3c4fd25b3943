#pragma once

#include "gui/toolkit/widgets/captioned_button.h"
#include "gui/toolkit/widgets/click_forwarder.h"

// A button, a tab or a clickable value. It reports activation and focus, and hover with ATTR_REPORT_HOVER.
class CTextButtonWidget final : public CCaptionedButton {
 public:
  using CCaptionedButton::CCaptionedButton;

  // For a caption that is not the bound value.
  void SetCaptionText(std::u16string_view text) { ShowCaption(text); }
  // They show at the next refresh.
  void SetNormalImage(const ItemImage& image) { mImages.Normal = image; }
  void SetHoverImage(const ItemImage& image) { mImages.Hovered = image; }
  void SetFocusImage(const ItemImage& image) { mImages.Focused = image; }
  void SetClickForwarder(CClickForwarder forwarder) { mForwarder = std::move(forwarder); }

  void ApplyAttributes(const AttributeList& list) override;
  void SetBoundValue(WidgetValue value) override;
  void Activate() override;
  void RefreshVisualState() override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnClick(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;

 private:
  void OnHoverBegan(const PointerEvent& event) override;
  void OnHoverEnded(const PointerEvent& event) override;

  void FireActivate();
  void ReportHoverEnd();
  void ShowTextBelowIcon(std::u16string_view text);
  void GrowToText();

  CClickForwarder mForwarder;
  bool mActivateOnFocus = false;
  bool mAlwaysReportClick = false;
  bool mReportHover = false;
};
