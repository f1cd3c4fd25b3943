// Drawing into the text screen's buffer. Nothing here marks rows dirty or touches the console.
#pragma once

#include <string_view>

#include "engine/text/screen/attributes.h"
#include "platform/uefi/types.h"

constexpr CHAR16 kBoxHorizontal = u'─';
constexpr CHAR16 kBoxVertical = u'│';
constexpr CHAR16 kBoxTeeRight = u'├';
constexpr CHAR16 kBoxTeeLeft = u'┤';
constexpr CHAR16 kFullBlock = u'█';
constexpr CHAR16 kLightShade = u'░';
constexpr CHAR16 kTriangleUp = u'▲';
constexpr CHAR16 kTriangleDown = u'▼';

enum TEXT_ALIGN : UINT8 { TEXT_ALIGN_CENTER = 0, TEXT_ALIGN_LEFT = 1, TEXT_ALIGN_RIGHT = 2 };

// Follows colour escapes. Text longer than the rest of its row runs on into the next.
void ScreenDrawString(UINTN column, UINTN row, std::u16string_view text, UINT8 attribute);
void ScreenDrawAligned(UINTN left, UINTN right, UINTN row, TEXT_ALIGN alignment, std::u16string_view text,
                       UINT8 attribute);
void ScreenDrawWrapped(UINTN column, UINTN row, UINTN width, UINTN maxLines, std::u16string_view text, UINT8 attribute);

// Never reaches the last row or the last column.
void ScreenFillRect(UINTN column, UINTN row, UINTN width, UINTN height, UINT8 attribute);

// A frame and a line across it, in the colours that their cells already have.
void ScreenDrawBox(UINTN column, UINTN row, UINTN width, UINTN height);
void ScreenDrawSeparator(UINTN column, UINTN row, UINTN width);

void ScreenDrawWindow(UINTN column, UINTN row, UINTN width, UINTN height, UINT8 attribute, bool border, bool shadow);
