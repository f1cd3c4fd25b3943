#pragma once

#include <array>
#include <initializer_list>

#include "base/bytes.h"

// The digest of the parts, one after the other.
std::array<UINT8, 16> Md5(std::initializer_list<Bytes> parts);
