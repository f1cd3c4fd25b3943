#pragma once

#include <cstddef>
#include <cstdint>

#define EFIAPI __attribute__((ms_abi))

using UINT8 = std::uint8_t;
using UINT16 = std::uint16_t;
using UINT32 = std::uint32_t;
using UINT64 = std::uint64_t;
using UINTN = std::size_t;
using INT8 = std::int8_t;
using INT16 = std::int16_t;
using INT32 = std::int32_t;
using INT64 = std::int64_t;
using INTN = std::ptrdiff_t;
using BOOLEAN = UINT8;
using CHAR8 = char;
using CHAR16 = char16_t;

using EFI_HANDLE = void*;
using EFI_EVENT = void*;
using EFI_TPL = UINTN;
using EFI_PHYSICAL_ADDRESS = UINT64;
using EFI_HII_HANDLE = void*;
using EFI_STRING_ID = UINT16;

inline constexpr UINT64 kErrorBit = UINT64{1} << 63;

enum [[nodiscard]] EFI_STATUS : UINT64{
    EFI_SUCCESS = 0,
    EFI_WARN_UNKNOWN_GLYPH = 1,
    EFI_WARN_DELETE_FAILURE = 2,
    EFI_WARN_BUFFER_TOO_SMALL = 4,
    EFI_LOAD_ERROR = kErrorBit | 1,
    EFI_INVALID_PARAMETER,
    EFI_UNSUPPORTED,
    EFI_BAD_BUFFER_SIZE,
    EFI_BUFFER_TOO_SMALL,
    EFI_NOT_READY,
    EFI_DEVICE_ERROR,
    EFI_WRITE_PROTECTED,
    EFI_OUT_OF_RESOURCES,
    EFI_VOLUME_CORRUPTED,
    EFI_VOLUME_FULL,
    EFI_NO_MEDIA,
    EFI_MEDIA_CHANGED,
    EFI_NOT_FOUND,
    EFI_ACCESS_DENIED,
    EFI_NO_RESPONSE,
    EFI_NO_MAPPING,
    EFI_TIMEOUT,
    EFI_NOT_STARTED,
    EFI_ALREADY_STARTED,
    EFI_ABORTED,
    EFI_ICMP_ERROR,
    EFI_TFTP_ERROR,
    EFI_PROTOCOL_ERROR,
    EFI_INCOMPATIBLE_VERSION,
    EFI_SECURITY_VIOLATION,
    EFI_CRC_ERROR,
    EFI_END_OF_MEDIA,
    EFI_END_OF_FILE = kErrorBit | 31,
    EFI_INVALID_LANGUAGE,
    EFI_COMPROMISED_DATA,
    EFI_CONNECTION_FIN = kErrorBit | 104,
    EFI_CONNECTION_RESET,
    EFI_CONNECTION_REFUSED,
};

constexpr bool EFI_ERROR(EFI_STATUS status) { return (status & kErrorBit) != 0; }

// Says that a status was seen and that nothing can be done about a failure.
constexpr void Ignore(EFI_STATUS) {}

#define RETURN_IF_ERROR(expression)                                                     \
  do {                                                                                  \
    if (const EFI_STATUS failure_ = (expression); EFI_ERROR(failure_)) return failure_; \
  } while (false)

// Packed, because GUIDs lie at any offset in forms, device paths and variables.
struct [[gnu::packed]] EFI_GUID {
  UINT32 Data1;
  UINT16 Data2;
  UINT16 Data3;
  UINT8 Data4[8];

  friend constexpr bool operator==(const EFI_GUID& a, const EFI_GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i) {
      if (a.Data4[i] != b.Data4[i]) return false;
    }
    return true;
  }
};
static_assert(sizeof(EFI_GUID) == 16);

// Reads the registry form, "8BE4DF61-93CA-11D2-AA0D-00E098032B8C". The text is trusted.
constexpr EFI_GUID Guid(const char* text) {
  const auto take = [&text](int digits) {
    UINT32 value = 0;
    if (*text == '-') ++text;
    for (; digits > 0; --digits, ++text) value = value * 16 + (*text <= '9' ? *text - '0' : (*text | 0x20) - 'a' + 10);
    return value;
  };
  EFI_GUID guid{take(8), static_cast<UINT16>(take(4)), static_cast<UINT16>(take(4)), {}};
  for (UINT8& byte : guid.Data4) byte = static_cast<UINT8>(take(2));
  return guid;
}

struct EFI_TIME {
  UINT16 Year;
  UINT8 Month;
  UINT8 Day;
  UINT8 Hour;
  UINT8 Minute;
  UINT8 Second;
  UINT8 Pad1;
  UINT32 Nanosecond;
  INT16 TimeZone;
  UINT8 Daylight;
  UINT8 Pad2;
};
static_assert(sizeof(EFI_TIME) == 16);
