#pragma once

#include "gui/toolkit/item_base.h"

// The steps that containers share in moving the focus and in passing codes up the tree.

enum class Direction : UINT8 { Backward, Forward };

constexpr Direction Opposite(Direction direction) {
  return direction == Direction::Forward ? Direction::Backward : Direction::Forward;
}

constexpr ScrollEdge EdgeAhead(Direction direction) {
  return direction == Direction::Forward ? ScrollEdge::End : ScrollEdge::Start;
}

// Left and Up lead backward, every other code forward.
constexpr Direction DirectionOf(KEY_CODE code) {
  return code == KEY_CODE_LEFT || code == KEY_CODE_UP ? Direction::Backward : Direction::Forward;
}

// The nearest focusable view beyond the container's focus target. Null at the end, and without a target.
CView* FindFocusableBeyondTarget(const CView& container, Direction direction);
// The focusable view that a walk over all the container's children meets first.
CView* FindFirstFocusable(const CView& container, Direction direction);

// Whether the view reaches past that edge of the window.
bool SticksOutOf(const CView& window, const CView& view, Axis axis, ScrollEdge edge);

// Moves the focus one step. False when the container has nothing more that way.
bool StepFocus(const CView& container, Direction direction);
// The same, going on from the other end.
void StepFocusAround(const CView& container, Direction direction);

// A container's answer to VIEW_CODE_FOCUS_IN: it remembers where the focus came from, and tells its own ancestors.
void PassFocusUp(CView& container);
// The answer to VIEW_CODE_LAYOUT_CHANGED: the view's siblings get their order back, and the code goes on.
void PassLayoutChangeUp(CView& view);

// The view may be null.
bool IsOfKind(const CView* view, ObjectKind kind);
// The nearest one, or null.
CView* FindAncestorOfKind(const CView& view, ObjectKind kind);

// Offers the action to the ancestors of the view that lie below `limit`, nearest first. True when one took it.
bool OfferToAncestors(CView& view, TUI_ACTION_CODE action, const CView* limit = nullptr);
