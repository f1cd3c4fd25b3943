#pragma once

#include <string_view>

#include "gui/toolkit/ui_object.h"

// A white box of small black text. It starts hidden; the caller places, widens and shows its view.
class CTooltip final : public CUiObject {
 public:
  explicit CTooltip(CView* parent);

  // The box keeps its width, and takes the height of the wrapped text.
  void SetText(std::u16string_view text);

  void OnXChanged() override;
  void OnYChanged() override;
  void OnWidthChanged() override;

 private:
  CTextObject& mText;
};
