#pragma once

#include <string_view>

inline constexpr std::string_view kBoardModel = "VANTA K100Q-X R2.0";
inline constexpr std::string_view kFirmwareMajorVersion = "10";
inline constexpr std::string_view kFirmwareMinorVersion = "02";
inline constexpr std::string_view kFirmwareDate = "01/15/2018";
