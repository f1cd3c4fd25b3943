/*
 * Gives the pages the board's model name as a compile-time constant.
 */
#pragma once

#include "settings.h"

inline constexpr std::string_view kBoardModel = "VANTA K100Q-X R2.0";
