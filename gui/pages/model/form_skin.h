// What the rows of a form look like.
#pragma once

#include "gui/pages/model/skin.h"

namespace skin::form {

inline constexpr auto kQuestionRow =
    Style(Width(816), Indent(24, 4), Gaps(20, 0), FocusFill(theme::kRowFocus), HoverFill(theme::kRowHover));
inline constexpr auto kHeadingRow = Style(Width(816), Indent(24, 4), Gaps(20, 0));
inline constexpr auto kDateRow = Style(kHeadingRow);
inline constexpr auto kLinkRow = Style(kQuestionRow, Indent(4, 4), Gaps(5, 0));

inline constexpr auto kLinkArrow = Style(Size(15, 25));
inline constexpr auto kLinkButton = Style(kBodyText, Size(700, 25), kMiddle);
inline constexpr auto kPrompt = Style(kBodyText, Width(500), ATTR_MIN_HEIGHT(25), kMiddle);
inline constexpr auto kTextPrompt = Style(kPrompt, Ink(theme::kTextSoft));
inline constexpr auto kHeading = Style(kPrompt, Width(550), Ink(theme::kTextMuted));
inline constexpr auto kRule = Style(Size(750, 10), Ink(theme::kTextMuted));

inline constexpr auto kTextValue = Style(kTextPrompt, Width(250));
inline constexpr auto kDateValue = Style(kBodyText, Size(250, 28));
inline constexpr auto kTimeValue = Style(kDateValue);
inline constexpr auto kEditBox = Style(kEntryField, Size(250, 28), ATTR_EDIT_COMMIT_ON_CHANGE(true));
inline constexpr auto kOneOf = Style(kEntryField, Size(250, 28), kListRows);
inline constexpr auto kSwitch = Style(kBodyText, Size(250, 28), ATTR_SWITCH_CAPTIONS(1));

}  // namespace skin::form
