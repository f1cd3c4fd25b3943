#pragma once

#include "platform/uefi/types.h"

enum CONSOLE_ARRIVAL_BIT : UINT32 {
  CONSOLE_GRAPHICS_OUTPUT = 0x01,
  CONSOLE_CONTROL = 0x02,
  CONSOLE_TEXT_INPUT = 0x04,
  CONSOLE_TEXT_OUTPUT = 0x08,
  CONSOLE_MOUSE = 0x10,
};

extern UINT32 gConsoleMask;

// Watches for the consoles, and starts the POST screen once those it needs are there.
EFI_STATUS ConsoleNotifyRegister();
