#include "gui/toolkit/text/pointer_image.h"

#include "gui/toolkit/item_image.h"
#include "gui/toolkit/screen_root.h"

CPointerImage::CPointerImage(CView* parent) : CUiObject(parent) {
  constexpr INT32 kSide = 32;
  GetView()->SetSize(kSide, kSide);
  GetView()->SetImageById(gToolkitImagePackageGuid, POINTER_IMAGE_NORMAL);
  GetView()->SetImageVisible(true);
}
