/*
 * Declares a SHA-256 that takes the whole message in one call.
 */
#pragma once

#include <array>

#include "base/bytes.h"

namespace board {

std::array<UINT8, 32> Sha256(Bytes message);

}  // namespace board
