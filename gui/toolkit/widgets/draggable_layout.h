#pragma once

#include "gui/toolkit/drawable.h"

// A layout whose children the pointer can drag. Each step of a drag runs a pass, in which the layout has its say.
class CDraggableLayout : public CLayout {
 public:
  void OnChildAdded(CView& view, CView& child) override;
  void OnChildRemoved(CView& view, CView& child) override;

 protected:
  // Null for a child that can't be dragged.
  static CDrawable* DrawableOf(const CView& child);
  // Null between drags.
  CView* FindDragged() const;
};
