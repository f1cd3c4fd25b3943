#include "gui/toolkit/ui_scale.h"

INT32 gScreenWidth = kLayoutWidth;
INT32 gScreenHeight = kLayoutHeight;
float gUiScaleX = 1;
float gUiScaleY = 1;

void SetScreenSize(INT32 width, INT32 height) {
  gScreenWidth = width;
  gScreenHeight = height;
  gUiScaleX = static_cast<float>(width) / kLayoutWidth;
  gUiScaleY = static_cast<float>(height) / kLayoutHeight;
}
