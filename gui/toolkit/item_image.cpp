#include "gui/toolkit/item_image.h"

#include "gui/toolkit/view.h"

void ItemImage::ShowOn(CView& view) const {
  if (IsSet()) view.SetImageById(Id != 0 ? Package : *File, Id);
}
