#pragma once

#include "platform/uefi/types.h"

inline constexpr UINT32 EFI_PROGRESS_CODE = 1;
inline constexpr UINT32 EFI_ERROR_CODE = 2;
inline constexpr UINT32 EFI_DEBUG_CODE = 3;
inline constexpr UINT32 EFI_ERROR_MINOR = 0x40000000;
inline constexpr UINT32 EFI_ERROR_MAJOR = 0x80000000;

inline constexpr EFI_GUID EFI_STATUS_CODE_DATA_TYPE_STRING_GUID = Guid("92D11080-496F-4D95-BE7E-037488382B0A");

// The data of a debug code: an ASCII text.
struct EFI_STATUS_CODE_STRING_DATA {
  UINT16 HeaderSize;
  UINT16 Size;
  EFI_GUID Type;
  UINT32 StringType;
  const CHAR8* Ascii;
  UINT64 Reserved;
};
static_assert(offsetof(EFI_STATUS_CODE_STRING_DATA, Ascii) == 24);

struct EFI_STATUS_CODE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("D2B2B828-0826-48A7-B3DF-983C006024F0");

  EFI_STATUS(EFIAPI* ReportStatusCode)
  (UINT32 type, UINT32 value, UINT32 instance, const EFI_GUID* caller, const void* data);
};
