#pragma once

#include "gui/toolkit/item_base.h"

// An icon that turns, or without an icon id a fan that steps through its frames.
class CAnimatedIconWidget final : public CItemBase {
 public:
  enum class Style : UINT8 {
    SixFrames = 0,  // a tick every 33 ms
    TenFrames = 1,  // likewise
    Fast = 2,       // likewise, keeping the frames
    Slow = 4,       // 500 ms
    Medium = 5,     // 62 ms
  };

  explicit CAnimatedIconWidget(CView* parent);

  void SetStyle(Style style);
  // Either way the ticks count from 0 again.
  void Animate(bool on);
  bool IsRunning() const { return mTicker.IsRunning(); }

  // 0 for none. The second icon stands in for the first, and never turns.
  void SetIconId(UINT16 id);
  void SetSecondIconId(UINT16 id);
  void SetTurning(bool on) { mTurning = on; }
  void SetTickCallback(std::function<void(UINT64 ticks)> callback) { mTickCallback = std::move(callback); }

  UINT16 GetShownImageId() const;
  INT32 GetAngle() const { return mAngle; }

  CView* GetContentChild() override { return GetView(); }
  void Draw(COffscreenSurface& surface) override;

 private:
  UINT16 FrameCount() const { return mTenFrames ? 10 : 6; }
  void Tick();

  CAnimation mTicker{50, EaseLinear};
  std::function<void(UINT64)> mTickCallback;
  UINT64 mTicks = 0;
  INT32 mAngle = 0;
  UINT16 mFrame = 0;
  UINT16 mIconId = 0;
  UINT16 mSecondIconId = 0;
  bool mTenFrames = false;
  bool mTurning = true;
};
