#pragma once

#include "gui/toolkit/item_base.h"

// An item whose looks follow the pointer, the focus and its state: each change ends in RefreshVisualState.
class CResponsiveItem : public CItemBase {
 public:
  using CItemBase::CItemBase;

  void SetState(ITEM_STATE state) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  // An item that isn't usable can't become hovered, but it can stop being so.
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;

 protected:
  bool IsUsable() const { return mState == ITEM_STATE_NORMAL; }

  // After the refresh.
  virtual void OnHoverBegan(const PointerEvent&) {}
  virtual void OnHoverEnded(const PointerEvent&) {}

  // Gives the text the skin's font name and size, where it has them.
  void ApplyFont(CTextObject& text) const;
  // Without a background colour in the skin, the one that the view has now is the normal one.
  void AdoptBackground();
};
