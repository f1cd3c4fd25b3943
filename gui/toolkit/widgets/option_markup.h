#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gfx/color.h"

// Other drivers put two kinds of markup into the texts of their options. What is parsed points into the text.

// "[:C" length, ink and background in hexadecimal, then the text: "[:C,03,FF00FF00,FF000000]Yes".
struct ColoredOption {
  std::u16string_view Text;
  gfx::Color Ink;
  gfx::Color Background;
};

std::optional<ColoredOption> ParseColorPrefix(std::u16string_view option);

// The third of three options may be no choice, but a status to show in place of the value: "[:Y,04,R,---]Busy".
struct StatusMarker {
  std::u16string_view Text;
  gfx::Color Ink;
  bool ReplacesValue;
};

std::optional<StatusMarker> ParseStatusMarker(std::span<const std::u16string> options);
