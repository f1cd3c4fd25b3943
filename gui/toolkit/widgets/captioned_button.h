#pragma once

#include "gui/toolkit/widgets/responsive_item.h"

// What the two text buttons share: a caption over the state's picture, with the state's icon next to it.
class CCaptionedButton : public CResponsiveItem {
 public:
  enum class IconPlacement : UINT8 { None, Left, Right, Above };

  explicit CCaptionedButton(CView* parent);

  CTextObject& GetTextObject() const { return mText; }

  void ApplyAttributes(const AttributeList& list) override;
  CView* GetContentChild() override { return &mValueView; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void UpdateHighlighted() override;

 protected:
  void OnHoverBegan(const PointerEvent& event) override;
  void OnHoverEnded(const PointerEvent& event) override;

  CView& TextView() const;
  bool HasIcons() const;
  bool HasIconBeside() const { return mPlacement == IconPlacement::Left || mPlacement == IconPlacement::Right; }

  // Each sets the caption and lays the button out around it. The first picks one of the others, but beside an icon
  // only for a button that sizes itself.
  void ShowCaption(std::u16string_view text);
  void ShowTextAlone(std::u16string_view text);
  void ShowTextBesideIcon(std::u16string_view text);

  // The visual state, but a button that is only highlighted counts as focused.
  VisualState GetLook() const;
  bool IsOnlyHighlighted(VisualState look) const { return look == VisualState::Focused && !mFocused; }
  void ShowPictureOrBackground(VisualState look);
  void ShowTextBackground(VisualState look);

  CView& mIconView;
  CView& mValueView;
  CTextObject& mText;
  IconPlacement mPlacement = IconPlacement::None;
  INT32 mButtonWidth = 200;
  gfx::Color mTextBackground = 0;
  gfx::Color mFocusTextBackground = 0;
};
