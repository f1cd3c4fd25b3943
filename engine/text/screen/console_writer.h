#pragma once

#include "engine/text/screen/screen.h"
#include "platform/uefi/console.h"

// Brings rows of the console, and its record `shown`, up to `wanted` with few calls: consoles are slow.
void ConsoleWriteRows(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console, const SCREEN_BUFFER& wanted, SCREEN_BUFFER& shown,
                      UINTN firstRow, UINTN lastRow);
