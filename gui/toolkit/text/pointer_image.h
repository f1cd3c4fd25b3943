#pragma once

#include "gui/toolkit/ui_object.h"

// The picture of the mouse pointer. The desktop manager moves its view.
class CPointerImage final : public CUiObject {
 public:
  explicit CPointerImage(CView* parent);
};
