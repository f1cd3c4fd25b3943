// The dialogue around a flash session. After an update the machine resets, so these return only when there was none.
#pragma once

#include <string_view>

#include "base/bytes.h"

void UpdateFromFile(std::u16string_view path);
void UpdateFromDownload(Bytes file);
// Asks nothing: whoever delivered the capsule has decided.
void UpdateFromCapsule();

[[noreturn]] void ResetCold();
