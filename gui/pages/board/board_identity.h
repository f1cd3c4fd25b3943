#pragma once

#include <string_view>

inline constexpr std::string_view kBoardModel = "VANTA K100Q-X R2.0";
inline constexpr std::string_view kFirmwareMajorVersion = "10";
inline constexpr std::string_view kFirmwareMinorVersion = "02";
