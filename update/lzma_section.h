// LZMA data with the 13-byte header, as a compressed section holds it.
#pragma once

#include <optional>

#include "base/bytes.h"

// Nothing when the header leaves it open, as that of a streaming encoder does.
std::optional<UINT32> LzmaDecodedSize(Bytes data);

// False unless the data is sound and fills the result exactly.
bool LzmaDecode(Bytes data, MutableBytes result);
