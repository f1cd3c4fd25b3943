#include "base/text.h"

#include <algorithm>

#include "base/byte_reader.h"

namespace {

template <typename Char>
std::vector<std::basic_string_view<Char>> SplitAt(std::basic_string_view<Char> text, Char separator) {
  std::vector<std::basic_string_view<Char>> pieces;
  while (!text.empty()) {
    const UINTN length = std::min(text.find(separator), text.size());
    if (length != 0) pieces.push_back(text.substr(0, length));
    text.remove_prefix(std::min(length + 1, text.size()));
  }
  return pieces;
}

}  // namespace

std::u16string Widen(std::string_view ascii) {
  const Bytes bytes = ElementBytes(ascii);
  return {bytes.begin(), bytes.end()};
}

std::string Narrow(std::u16string_view text) {
  std::string ascii;
  for (const CHAR16 c : text) ascii += c < 0x80 ? static_cast<char>(c) : '?';
  return ascii;
}

std::u16string WideTextIn(Bytes field) { return ByteReader(field).WideText(); }

std::string AsciiTextIn(Bytes field) { return ByteReader(field).AsciiText(); }

void StoreWideText(std::span<CHAR16> field, std::u16string_view text) {
  if (field.empty()) return;
  const UINTN length = text.copy(field.data(), field.size() - 1);
  std::ranges::fill(field.subspan(length), u'\0');
}

PoolPtr<CHAR16> DuplicateWideString(std::u16string_view text) {
  auto copy = PoolArray<CHAR16>::Allocate(text.size() + 1);
  StoreWideText(copy, text);
  return PoolPtr<CHAR16>(copy.Release());
}

void Wipe(std::u16string& secret) {
  secret.resize(secret.capacity());
  Wipe(MutableBytes(reinterpret_cast<UINT8*>(secret.data()), secret.size() * sizeof(CHAR16)));
  secret.clear();
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, {}, ToUpper, ToUpper);
}

std::vector<std::string_view> Split(std::string_view text, char separator) { return SplitAt(text, separator); }

std::vector<std::u16string_view> Split(std::u16string_view text, CHAR16 separator) { return SplitAt(text, separator); }
