#pragma once

#include "host/display.h"
#include "host/events.h"
#include "host/handles.h"
#include "host/hii/hii.h"
#include "host/keyboard.h"
#include "host/memory.h"
#include "host/processor.h"
#include "host/tablet.h"
#include "host/text_console.h"
#include "host/volumes.h"
#include "platform/uefi/hob.h"
#include "platform/uefi/status_code.h"

namespace host {

// The three tables, as the image library's fresh globals come to know them.
struct Tables {
  Tables();

  EFI_BOOT_SERVICES Boot{};
  EFI_RUNTIME_SERVICES Runtime{};
  EFI_SYSTEM_TABLE System{.RuntimeServices = &Runtime, .BootServices = &Boot};
};

// All that lasts from one power-on to the next power-off.
class Firmware : public Single<Firmware> {
 public:
  Firmware(std::function<void()> afterTimePassed, std::function<void(EFI_RESET_TYPE)> reset);

  Tables Services;
  Memory Pool{Services.Boot};
  Events Time;
  Handles Protocols{Services.System};
  Processor Cpu;
  Keyboard Keys{Services.System.ConsoleInHandle};
  TextConsole Console{Services.System.ConsoleOutHandle};
  Display Screen{Services.System.ConsoleOutHandle};
  Tablet Pointer;
  Volumes Flash{Services.Boot};
  Hii Forms;
  EFI_HOB_HANDOFF_INFO_TABLE Handoff{.Header = {1, sizeof(Handoff)}};
  EFI_HOB_GENERIC_HEADER EndOfHobs{0xFFFF, sizeof(EndOfHobs)};

  // The values of the progress and error codes reported so far, and the debug texts.
  std::vector<UINT32> StatusCodes;
  std::string DebugOutput;
  // Seconds; 0 while it is off.
  UINTN Watchdog = 300;

 private:
  EFI_STATUS ReportStatusCode(UINT32 type, UINT32 value, UINT32, const EFI_GUID*, const void* data);
  EFI_STATUS SetWatchdogTimer(UINTN seconds, UINT64, UINTN, const CHAR16*);
  EFI_STATUS CalculateCrc32(const void* data, UINTN size, UINT32* crc);
  void ResetSystem(EFI_RESET_TYPE type, EFI_STATUS, UINTN, const void*) { mReset(type); }

  std::function<void(EFI_RESET_TYPE)> mReset;
  EFI_STATUS_CODE_PROTOCOL mStatusCodes{Service<&Firmware::ReportStatusCode>::Call};
};

}  // namespace host
