// The functions that the compiler calls by itself. Filling and copying forwards use the string instructions, a word at
// a time: under emulation they fill several times quicker than a loop of word moves, and a processor runs them as fast.

#include "platform/uefi/types.h"

namespace {

using Word [[gnu::may_alias, gnu::aligned(1)]] = UINT64;

constexpr UINTN kStride = 4 * sizeof(Word);

// Reads all before it writes any, so the two may overlap.
inline void MoveStride(UINT8* to, const UINT8* from) {
  const auto* source = reinterpret_cast<const Word*>(from);
  const UINT64 a = source[0], b = source[1], c = source[2], d = source[3];
  auto* target = reinterpret_cast<Word*>(to);
  target[0] = a, target[1] = b, target[2] = c, target[3] = d;
}

}  // namespace

extern "C" {

void* memmove(void* destination, const void* source, UINTN size) {
  auto* to = static_cast<UINT8*>(destination);
  auto* from = static_cast<const UINT8*>(source);
  if (reinterpret_cast<UINTN>(to) - reinterpret_cast<UINTN>(from) >= size) {
    // Each word is read before anything is written over it.
    UINTN words = size / sizeof(Word);
    asm volatile("rep movsq" : "+D"(to), "+S"(from), "+c"(words) : : "memory");
    for (size %= sizeof(Word); size-- != 0;) *to++ = *from++;
  } else {
    for (; size >= kStride; size -= kStride) MoveStride(to + size - kStride, from + size - kStride);
    while (size-- != 0) to[size] = from[size];
  }
  return destination;
}

void* memcpy(void* destination, const void* source, UINTN size) { return memmove(destination, source, size); }

void* memset(void* destination, int value, UINTN size) {
  auto* to = static_cast<UINT8*>(destination);
  const UINT64 word = static_cast<UINT8>(value) * 0x0101010101010101ULL;
  // Words that straddle two are stored at half the speed.
  for (; size != 0 && reinterpret_cast<UINTN>(to) % sizeof(Word) != 0; --size) *to++ = value;
  UINTN words = size / sizeof(Word);
  asm volatile("rep stosq" : "+D"(to), "+c"(words) : "a"(word) : "memory");
  for (size %= sizeof(Word); size-- != 0;) *to++ = value;
  return destination;
}

int memcmp(const void* left, const void* right, UINTN size) {
  auto* a = static_cast<const UINT8*>(left);
  auto* b = static_cast<const UINT8*>(right);
  for (; size != 0; --size, ++a, ++b) {
    if (*a != *b) return *a - *b;
  }
  return 0;
}

const void* memchr(const void* memory, int value, UINTN size) {
  for (auto* byte = static_cast<const UINT8*>(memory); size != 0; --size, ++byte) {
    if (*byte == static_cast<UINT8>(value)) return byte;
  }
  return nullptr;
}

UINTN strlen(const char* text) {
  UINTN length = 0;
  while (text[length] != 0) ++length;
  return length;
}
}
