#pragma once

#include <string_view>
#include <vector>

#include "base/bytes.h"

// Text that may be a password. Its buffer never moves, is padded with zeros and is wiped before it is freed, so
// nothing of it stays in memory that the operating system inherits.
class SecretText {
 public:
  // Text beyond the capacity is dropped.
  explicit SecretText(UINTN capacity = 0, std::u16string_view text = {});
  SecretText(SecretText&&) = default;
  SecretText& operator=(SecretText&& other) noexcept;
  ~SecretText();

  void Assign(std::u16string_view text);
  // False when the text is full.
  bool Append(CHAR16 character);
  void RemoveLast();

  // Up to the first NUL.
  std::u16string_view View() const;
  UINTN Capacity() const { return mBuffer.empty() ? 0 : mBuffer.size() - 1; }

  // Capacity() characters and a terminator.
  CHAR16* Data() { return mBuffer.data(); }
  // All Capacity() characters, as a password field stores them.
  Bytes Field() const { return {reinterpret_cast<const UINT8*>(mBuffer.data()), Capacity() * sizeof(CHAR16)}; }

 private:
  std::vector<CHAR16> mBuffer;
};
