#pragma once

#include "gui/toolkit/view.h"

enum FIELD_ROW_MODE : UINT32 {
  FIELD_ROW_MODE_FLOW = 0,   // from the top left, first child first; so does every mode that isn't the next
  FIELD_ROW_MODE_RIGHT = 3,  // from the bottom right, last child first
};

// Places children side by side, row after row, around those with QuietGeometry, which stay where they are.
class CFieldRowLayout final : public CLayout {
 public:
  static constexpr INT32 CONTENT_HEIGHT_UNSET = -1;

  void Layout(CView& view) override;
  // As of the last pass: the children up to the first hidden one, with StartY above and below.
  INT32 GetContentHeight() const { return mContentHeight; }

  // They count from the next pass.
  INT32 StartX = 0;
  INT32 StartY = 0;
  INT32 ColumnSpacing = 0;
  INT32 RowSpacing = 0;
  UINT32 Mode = FIELD_ROW_MODE_FLOW;

 private:
  gfx::IntRect FindPlace(const CView& child, const CView& view, std::span<const gfx::IntRect> taken) const;
  INT32 MeasureContent(const CView& view) const;

  INT32 mContentHeight = CONTENT_HEIGHT_UNSET;
};
