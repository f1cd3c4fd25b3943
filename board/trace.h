#pragma once

#include "base/format.h"
#include "base/text.h"
#include "platform/runtime/processor.h"

// The board's account of what happens, a line at a time on a debug port. Tests wait for these lines. Each line begins
// with the processor's time-stamp counter, which counts from power-on, so that the time between two lines can be read
// off them whatever the reader was doing meanwhile.
namespace board {

inline constexpr UINT16 kTracePort = 0xE9;

// Inline, so that the board's own programs, which link none of the board, stamp their lines the same way.
inline void TraceLine(std::u16string_view line) {
  for (const char c : Narrow(FormatWideString(u"%u %s\n", ReadTsc(), line))) PortWrite8(kTracePort, c);
}

template <typename... Arguments>
void Trace(std::u16string_view format, const Arguments&... arguments) {
  TraceLine(FormatWideString(format, arguments...));
}

// Traces a line when a device is polled in vain a few times after it gave input: the driver has acted, and drawn.
struct IdleTrace {
  void Polled(bool gaveInput) {
    constexpr int kPollsToIdle = 3;
    if (gaveInput) PollsLeft = kPollsToIdle;
    if (!gaveInput && PollsLeft != 0 && --PollsLeft == 0) TraceLine(Line);
  }

  const CHAR16* Line;
  int PollsLeft = 0;
};

// Adds the status codes and debug texts of drivers that start from now on, as "status 03050007".
EFI_STATUS TraceStatusCodes();

// Adds each varstore that is read through configuration strings, as "configuration of NAME: Success", and what each
// read and write through the routing protocol asked for and got, without its values.
void TraceConfigurationStrings();

// Adds "post wait" when the driver starts to wait for a hot key, and "hot-key wait over" when a key or the time-out
// ends the wait. Until the first it may be writing variables.
EFI_STATUS TracePostWait();

}  // namespace board
