#pragma once

#include <string>

#include "base/bytes.h"

// The one way to read bytes from outside. A read past the end gives zeroes or nothing, leaves the reader at its end and
// sets Overran(), so a caller can read a whole record and check once.
class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(::Bytes bytes) : mBytes(bytes) {}

  ::Bytes Bytes(UINTN count) {
    if (count > Remaining()) {
      mOverran = true;
      mPosition = mBytes.size();
      return {};
    }
    mPosition += count;
    return mBytes.subspan(mPosition - count, count);
  }

  // A little-endian number or a packed record.
  template <typename T>
  T Read() {
    T value{};
    if (const ::Bytes bytes = Bytes(sizeof(T)); !bytes.empty()) __builtin_memcpy(&value, bytes.data(), sizeof(T));
    return value;
  }

  UINT8 Byte() { return Read<UINT8>(); }
  UINT16 LittleEndian16() { return Read<UINT16>(); }
  UINT32 LittleEndian32() { return Read<UINT32>(); }
  UINT64 LittleEndian64() { return Read<UINT64>(); }
  UINT16 BigEndian16() { return __builtin_bswap16(Read<UINT16>()); }
  UINT32 BigEndian32() { return __builtin_bswap32(Read<UINT32>()); }
  EFI_GUID Guid() { return Read<EFI_GUID>(); }

  // A number of `width` bytes; of a wider one, the low eight.
  UINT64 LittleEndian(UINTN width) {
    UINT64 value = 0;
    CopyBytes(MutableBytesOf(value), Bytes(width));
    return value;
  }

  // A text and its NUL. A missing NUL is an overrun, and gives the text so far.
  std::u16string WideText() { return Terminated<CHAR16>(); }
  std::string AsciiText() { return Terminated<CHAR8>(); }

  ::Bytes Rest() { return Bytes(Remaining()); }
  void Skip(UINTN count) { Bytes(count); }
  void Seek(UINTN position) {
    mPosition = 0;
    Skip(position);
  }

  // Skips padding, which may be missing at the very end.
  void Align(UINTN alignment) {
    const UINTN aligned = AlignUp(mPosition, alignment);
    mPosition = aligned < mBytes.size() ? aligned : mBytes.size();
  }

  UINTN Position() const { return mPosition; }
  UINTN Remaining() const { return mBytes.size() - mPosition; }
  bool AtEnd() const { return Remaining() == 0; }
  bool Overran() const { return mOverran; }

 private:
  template <typename Char>
  std::basic_string<Char> Terminated() {
    std::basic_string<Char> text;
    while (const Char c = Read<Char>()) text += c;
    return text;
  }

  ::Bytes mBytes;
  UINTN mPosition = 0;
  bool mOverran = false;
};

// One number or record at an offset; zero when it does not lie wholly inside.
template <typename T>
T ReadAt(Bytes bytes, UINTN offset) {
  ByteReader reader(bytes);
  reader.Skip(offset);
  return reader.Read<T>();
}
