#pragma once

#include "gui/toolkit/attributes.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/view.h"

// Small steps that widgets take on the views they are made of.

// The part takes the size, unless it sizes itself.
inline void OfferWidth(CView& part, INT32 width) {
  if (!part.GetAutoWidth()) part.SetWidth(width);
}
inline void OfferHeight(CView& part, INT32 height) {
  if (!part.GetAutoHeight()) part.SetHeight(height);
}

// A colour of 0 is not set: the view keeps the one it has.
inline void OfferForeground(CView& view, gfx::Color color) {
  if (color != 0 && color != view.GetForegroundColor()) view.SetForegroundColor(color);
}
inline void OfferBackground(CView& view, gfx::Color color) {
  if (color != 0 && color != view.GetBackgroundColor()) view.SetBackgroundColor(color);
}
// Here 0 clears the background.
inline void ChangeBackground(CView& view, gfx::Color color) {
  if (color != view.GetBackgroundColor()) view.SetBackgroundColor(color);
}

// Makes the image visible on the view. False, changing nothing, for one that isn't set.
inline bool OfferImage(CView& view, const ItemImage& image) {
  if (!image.IsSet()) return false;
  view.SetImageVisible(true);
  image.ShowOn(view);
  return true;
}

inline void ShowImageOrNone(CView& view, const ItemImage& image) {
  if (!OfferImage(view, image)) view.SetImageVisible(false);
}

inline void ShowBox(CView& view) {
  view.SetBoxFill(true);
  view.SetBoxBorder(true);
  view.SetBoxGlow(true);
}

// For the eye and for the pointer.
inline void SetShown(CView& view, bool shown) {
  view.SetPointerEnabled(shown);
  view.SetVisible(shown);
}

// For a caption whose skin places its view, not the text inside that view.
inline void ApplyTextViewAttributes(const AttributeList& list, CView& text) {
  if (const auto align = list.Get(ATTR_TEXT_HORIZONTAL_ALIGN)) text.SetHAlign(static_cast<VIEW_ALIGN>(*align));
  if (const auto align = list.Get(ATTR_TEXT_VERTICAL_ALIGN)) text.SetVAlign(static_cast<VIEW_ALIGN>(*align));
  list.Apply(ATTR_AUTO_SIZE, text, &CView::SetAutoSize);
  list.Apply(ATTR_TEXT_X, text, &CView::SetX);
}

inline gfx::IntRect RectInParent(const CView& view) {
  return gfx::IntRect::FromSize(view.GetX(), view.GetY(), view.GetWidth(), view.GetHeight());
}

// ATTR_LAYOUT_VALUE_1 to 4, in the pixels of the layout screen: where a layout of rows puts its first child, and the
// gaps between children and between rows.
template <typename RowLayout, typename LayoutValues>
void ApplyRowSpacing(RowLayout& layout, const LayoutValues& values) {
  layout.StartX = ScaleX(values.StartX);
  layout.StartY = ScaleY(values.StartY);
  layout.ColumnSpacing = ScaleX(values.ColumnSpacing);
  layout.RowSpacing = ScaleY(values.RowSpacing);
}

// Where something of that size begins when it is centred in the room.
constexpr INT32 CenteredIn(INT32 room, INT32 size) { return room / 2 - size / 2; }
