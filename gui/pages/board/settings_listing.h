#pragma once

#include <string>

// The board's settings as a UCS-2 text file: a byte-order mark, the time, and "Prompt [value]" for each, a line apiece.
// Empty when there is no setting to list.
std::u16string OcProfileSettingsCollect();
