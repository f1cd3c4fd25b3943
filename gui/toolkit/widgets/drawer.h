#pragma once

#include "gui/toolkit/widgets/content_panel.h"
#include "gui/toolkit/widgets/linear_layout.h"

inline constexpr UINT32 DRAWER_SLIDE_MS = 700;
inline constexpr INT32 DRAWER_HOT_ZONE = 20;

// A panel that slides in from the right when the pointer enters its top right corner, and out again when the pointer
// leaves it to the left. After that it is hidden, until its owner shows it again.
class CDrawerContainer final : public CContentPanel {
 public:
  explicit CDrawerContainer(CView* parent);

  void ApplyAttributes(const AttributeList& list) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnKeyCode(KEY_CODE code) override;

 private:
  struct Home {
    INT32 X;
    INT32 Y;
  };

  void Slide(bool open);
  void OnSlideStep(double progress);
  void OnSlideEnd();

  CLinearLayout& mLayout;
  CAnimation mSlide{DRAWER_SLIDE_MS, EaseInCubic, [this](double progress) { OnSlideStep(progress); }};
  std::optional<Home> mHome;  // where it stood when it was first opened
  bool mOpen = false;         // or opening
};
