#pragma once

#include "gui/toolkit/widgets/image.h"

// A picture that can move or grow into place while a second one fades. A click activates it, clickable or not.
class CCrossFadeImageWidget final : public CLayeredImage {
 public:
  enum class Mode : UINT8 { Move, Grow };

  struct Transition {
    UINT8 AlphaFrom = 0;  // of the front picture; the back one has what is missing to 255
    UINT8 AlphaTo = 0;
    INT32 FromX = 0;
    INT32 FromY = 0;
    INT32 ToX = 0;
    INT32 ToY = 0;
    INT32 RestX = 0;  // where a moving picture stays afterwards
    INT32 RestY = 0;
    INT32 TargetWidth = 0;  // of a growing one
  };

  explicit CCrossFadeImageWidget(CView* parent);

  void SetMode(Mode mode) { mMode = mode; }
  void StartTransition(const Transition& transition);
  bool IsBusy() const { return mAnimation.IsRunning(); }

  // Give it another ATTR_IMAGE_ID to change the picture.
  void ApplyAttributes(const AttributeList& list) override;
  CView* GetContentChild() override { return GetView(); }
  void RefreshVisualState() override;
  void OnClick(const PointerEvent& event) override;

 private:
  void OnProgress(double progress);
  void OnFinished();

  Mode mMode = Mode::Move;
  Transition mTransition;
  CAnimation mAnimation{400, EaseLinear, [this](double progress) { OnProgress(progress); }};
};
