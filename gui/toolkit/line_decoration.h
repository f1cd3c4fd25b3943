#pragma once

#include "gui/toolkit/ui_object.h"

// A line or a glow in its view's foreground colour. The creator tells the parent's layout, if it should know.
class CLineDecoration final : public CUiObject {
 public:
  enum class Mode : UINT8 {
    FarEdge = 0,  // one pixel along the bottom, or the right
    Solid = 1,    // as thick as the view, like the glows
    GlowFromRight = 4,
    GlowFromLeft = 5,
    GlowFromMiddle = 6,
  };

  CLineDecoration(CView* parent, Mode mode, bool vertical = false);

  void Draw(COffscreenSurface& surface) override;

 private:
  Mode mMode;
  bool mVertical;
};
