// The pop-ups of the update utility. They take turns, so they share one tree.
#pragma once

#include "gui/pages/popups/popup_skin.h"

namespace skin {

// The contents of a dialog lie between its rule and its buttons.
inline constexpr INT32 kDialogLeft = 225;
inline constexpr INT32 kDialogWidth = 574;
inline constexpr INT32 kDialogContentsTop = 324;

inline constexpr auto kDialogFirstButton = Style(kPopupButton, At(529, 524));
inline constexpr auto kDialogLastButton = Style(kPopupButton, At(669, 524));

}  // namespace skin

// Shows it in place of the one before, with the focus on the first item that takes it.
void UpdateDialogShow(UINT16 title, std::optional<UINT16> explanation, item::Items contents, void (*onCancel)());

struct DialogOption {
  UINT16 Caption;
  UINT16 Icon;
  void (*Act)();
};

// A dialog whose options take two presses: the first selects, and a second one, or Next, acts.
void UpdateChoiceShow(UINT16 title, UINT16 explanation, const std::vector<DialogOption>& options, bool withCancel);
