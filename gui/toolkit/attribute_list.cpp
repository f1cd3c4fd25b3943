#include "gui/toolkit/attribute_list.h"

#include "gui/toolkit/ui_scale.h"

WIDGET_ATTRIBUTE WIDGET_ATTRIBUTE::ScaledToScreen() const {
  const INT64* number = std::get_if<INT64>(&Value);
  if (!number || Scaling == Scaled::No) return *this;
  const auto pixels = static_cast<INT32>(*number);
  return {Id, Scaled::No, INT64{Scaling == Scaled::ByX ? ScaleX(pixels) : ScaleY(pixels)}};
}

const WIDGET_ATTRIBUTE* AttributeList::Find(UINT16 id) const {
  if (id == 0) return nullptr;
  for (auto attribute = mAttributes.rbegin(); attribute != mAttributes.rend(); ++attribute) {
    if (attribute->Id == id) return &*attribute;
  }
  return nullptr;
}

bool AttributeList::Read(const ImageAttributes& ids, ItemImage& image) const {
  const bool file = Read(ids.File, image.File);
  const bool package = Read(ids.Package, image.Package);
  return Read(ids.Id, image.Id) || file || package;
}
