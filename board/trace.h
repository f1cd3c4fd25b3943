#pragma once

#include "base/format.h"

// The board's account of what happens, a line at a time on a debug port. Tests wait for these lines.
namespace board {

inline constexpr UINT16 kTracePort = 0xE9;

void TraceLine(std::u16string_view line);

template <typename... Arguments>
void Trace(std::u16string_view format, const Arguments&... arguments) {
  TraceLine(FormatWideString(format, arguments...));
}

// Adds the status codes and debug texts of drivers that start from now on, as "status 03050007".
EFI_STATUS TraceStatusCodes();

}  // namespace board
