#pragma once

#include <string_view>

#include "base/bytes.h"

// Whether a name from outside is that of a capsule file, and no path.
bool IsPlainCapsuleName(std::u16string_view name);

// Puts the file into the root of every USB drive that takes it, in place of any file of that name. A drive that
// is too full keeps its old file.
void CopyFileToUSB(std::u16string_view name, Bytes contents);
