#include "engine/boot/console_arrival.h"

#include "base/event.h"
#include "base/protocols.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/post_logo.h"
#include "engine/text/screen/graphics_screen.h"
#include "engine/text/screen/post_screen.h"
#include "platform/uefi/console.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/mouse.h"

UINT32 gConsoleMask;

namespace {

struct CONSOLE_NOTIFY_ENTRY {
  EFI_GUID Protocol;
  CONSOLE_ARRIVAL_BIT Bit;
  // Tells a device from the console splitter.
  bool NeedsDevicePath = false;
};

constexpr CONSOLE_NOTIFY_ENTRY gConsoleNotifyTable[] = {
    {EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, CONSOLE_GRAPHICS_OUTPUT, true},
    {EFI_CONSOLE_CONTROL_PROTOCOL::kGuid, CONSOLE_CONTROL},
    {EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, CONSOLE_TEXT_INPUT},
    {EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid, CONSOLE_TEXT_OUTPUT},
    {MOUSE_DRIVER_PROTOCOL::kGuid, CONSOLE_MOUSE},
};

constexpr UINT32 kPostScreenConsoles = CONSOLE_GRAPHICS_OUTPUT | CONSOLE_CONTROL | CONSOLE_TEXT_OUTPUT;

Event gConsoleWatches[std::size(gConsoleNotifyTable)];
Event gGopWatch;
bool gLogoStepDone;

EFI_HANDLE NextConsole(const CONSOLE_NOTIFY_ENTRY& entry, const Event& watch) {
  EFI_HANDLE handle = watch.NextArrival();
  while (handle != nullptr && entry.NeedsDevicePath && HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle) == nullptr) {
    handle = watch.NextArrival();
  }
  return handle;
}

void CountConsole(CONSOLE_ARRIVAL_BIT bit) {
  if (bit == CONSOLE_TEXT_INPUT) {
    if (gSystemTable->ConIn == nullptr) return;
    if (gSystemTable->ConsoleInHandle == nullptr) gSystemTable->ConsoleInHandle = gSystemTable->ConsoleOutHandle;
  }
  gConsoleMask |= bit;
}

bool PostScreenHasItsConsoles() { return (gConsoleMask & kPostScreenConsoles) == kPostScreenConsoles; }

void ConsoleArrivalCallback(const CONSOLE_NOTIFY_ENTRY& entry, const Event& watch) {
  if (gBootPhase >= BootPhase::SetupEntered) return;
  EFI_HANDLE handle = NextConsole(entry, watch);
  if (handle == nullptr) return;
  if (entry.Bit == CONSOLE_GRAPHICS_OUTPUT) gGraphicsOutput = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(handle);
  if ((gConsoleMask & entry.Bit) != 0) return;
  CountConsole(entry.Bit);

  if (PostScreenHasItsConsoles() && gConsoleControl == nullptr) PostScreenInitialize();
  if (PostScreenHasItsConsoles() && gSystemTable->ConIn != nullptr && !std::exchange(gLogoStepDone, true))
    PostShowLogo();
}

}  // namespace

EFI_STATUS ConsoleNotifyRegister() {
  // Made first, since it alone can fail the entry, and by then the POST screen must not have started.
  RETURN_IF_ERROR(gGopWatch.WatchProtocol(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, GopLocate));
  for (UINTN i = 0; i < std::size(gConsoleNotifyTable); ++i) {
    Event& watch = gConsoleWatches[i];
    Ignore(watch.WatchProtocol(gConsoleNotifyTable[i].Protocol,
                               [i] { ConsoleArrivalCallback(gConsoleNotifyTable[i], gConsoleWatches[i]); }));
    watch.Signal();  // For the consoles that are there already.
  }
  gGopWatch.Signal();
  return EFI_SUCCESS;
}
