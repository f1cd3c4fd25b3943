#pragma once

#include "gui/toolkit/widgets/responsive_item.h"

// An item that shows one text, which fills the inner view unless it sizes itself.
class CTextItem : public CResponsiveItem {
 public:
  explicit CTextItem(CView* parent);

  CTextObject& GetTextObject() const { return mText; }

  CView* GetContentChild() override { return &TextView(); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CView& TextView() const;
  // What every field's skin may say of its text: font, x, and the vertical alignment, which fields take from
  // ATTR_TEXT_HORIZONTAL_ALIGN.
  void ApplyFieldTextAttributes(const AttributeList& list);
  void ChangeBoxColors(gfx::Color border, gfx::Color fill);
  // On each axis on which the text sizes itself, the item takes that size and its margins.
  void FitToText();
  // A text that is only as high as its lines is aligned by moving its view in the room that is left.
  void AlignTextView();

  CTextObject& mText;
};

// A text in the widgets' standard size and colour.
CTextObject& CreateItemText(CView* parent);
