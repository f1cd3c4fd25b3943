#pragma once

#include <string_view>

namespace gfx {

// Takes the first character off a text that is not empty. Half of a surrogate pair stands for itself.
constexpr char32_t TakeCharacter(std::u16string_view& text) {
  const bool pair = text.size() > 1 && (text[0] & 0xFC00) == 0xD800 && (text[1] & 0xFC00) == 0xDC00;
  const char32_t character = pair ? 0x10000 + ((text[0] - 0xD800) << 10) + (text[1] - 0xDC00) : text[0];
  text.remove_prefix(pair ? 2 : 1);
  return character;
}

}  // namespace gfx
