// The message area of the text POST screen.
#pragma once

#include <string_view>

#include "platform/uefi/types.h"

extern UINTN gPostCursorRow;
extern UINTN gPostCursorColumn;
extern UINT8 gPostTextAttribute;

enum class PostMessageMode {
  Cursor,  // across the whole screen, leaving the cursor where the text ends
  Area,    // whole lines, wrapped and scrolled inside the message area
};

void PostPrintMessage(std::u16string_view text, PostMessageMode mode);

// Puts the area and the cursor back at the top of the screen.
void PostMessageAreaReset();

// Shows the messages. The first call moves those written so far below the POST image.
void PostMessageAreaPlace(UINTN imageRows);
