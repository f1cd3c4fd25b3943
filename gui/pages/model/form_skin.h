// What the rows of a form look like.
#pragma once

#include "gui/pages/model/skin.h"
#include "resources/images.h"

namespace skin::form {

inline constexpr INT32 kPromptWidth = 500;

inline constexpr auto kHeadingRow = Style(Width(816), Indent(33, 0));
inline constexpr auto kQuestionRow =
    Style(kHeadingRow, Indent(33, 3), FocusFill(theme::kRowFocus), HoverFill(theme::kRowHover));
inline constexpr auto kDateRow = Style(kHeadingRow, Indent(33, 3));
inline constexpr auto kLinkRow = Style(kQuestionRow, Indent(18, 3));

inline constexpr auto kLinkArrow = Style(Size(15, 25), Picture(kImageLinkArrow));
inline constexpr auto kLinkButton =
    Style(kBodyText, FocusInk(theme::kText), HoverInk(theme::kAccent), Size(700, 28), kMiddle);
inline constexpr auto kPrompt = Style(kBodyText, Width(kPromptWidth), Margins(0, 3), kMiddle);
inline constexpr auto kTextPrompt = Style(kPrompt, Ink(theme::kTextSoft));
inline constexpr auto kHeading = Style(kPrompt, Width(750), Font(theme::kFontField), Ink(theme::kAccent));
inline constexpr auto kRule = Style(Size(750, 10), Ink(theme::kOutlineInactive));

inline constexpr auto kValueSize = Size(250, 28);
inline constexpr auto kField = Style(
    kEntryField, kValueSize, Border(theme::kOutline, theme::kAccent, theme::kAccentStrong, theme::kOutlineInactive));

inline constexpr auto kTextValue = Style(kPrompt, Width(250), Margins(10, 3));
inline constexpr auto kDateValue = Style(kBodyText, kValueSize, Margins(10, 3));
inline constexpr auto kTimeValue = Style(kDateValue);
inline constexpr auto kEditBox = Style(kField, ATTR_EDIT_COMMIT_ON_CHANGE(true));
inline constexpr auto kOneOf =
    Style(kField, kListRows, Margins(3, 3), ATTR_TEXT_X(7), ATTR_VALUE_BUTTON_WIDTH(16), ATTR_VALUE_BUTTON_HEIGHT(16),
          Picture(kImageDropDown), ATTR_FOCUS_IMAGE_ID(kImageDropDownLit), ATTR_HOVER_IMAGE_ID(kImageDropDownLit));
inline constexpr auto kSwitch = Style(
    kBodyText, FocusInk(theme::kText), HoverInk(theme::kText), kValueSize, ATTR_SWITCH_CAPTIONS(1),
    ATTR_SWITCH_ON_NORMAL_IMAGE_ID(kImageSwitchOn), ATTR_SWITCH_OFF_NORMAL_IMAGE_ID(kImageSwitchOff),
    ATTR_SWITCH_ON_FOCUS_IMAGE_ID(kImageSwitchOnLit), ATTR_SWITCH_OFF_FOCUS_IMAGE_ID(kImageSwitchOffLit),
    ATTR_SWITCH_ON_HOVER_IMAGE_ID(kImageSwitchOnLit), ATTR_SWITCH_OFF_HOVER_IMAGE_ID(kImageSwitchOffLit),
    ATTR_SWITCH_ON_INACTIVE_IMAGE_ID(kImageSwitchOnGreyed), ATTR_SWITCH_OFF_INACTIVE_IMAGE_ID(kImageSwitchOffGreyed));

}  // namespace skin::form
