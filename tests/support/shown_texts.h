#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/geometry.h"

class CView;

struct ShownText {
  std::u16string Text;  // without colour escapes
  gfx::IntRect Place;   // the part of its view that is on the screen
  CView* View;

  int MiddleX() const { return (Place.Left + Place.Right) / 2; }
  int MiddleY() const { return (Place.Top + Place.Bottom) / 2; }
};

// The texts that a person can see in the graphical interface, in drawing order: each wholly inside its view, the clips
// around it and the screen, and none that is hidden, transparent or under an opaque view. Empty while the interface is
// closed.
std::vector<ShownText> ShownTexts();
// The topmost one that is exactly this text, else the topmost that contains it.
std::optional<ShownText> FindShownText(std::u16string_view text);
