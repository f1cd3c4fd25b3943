#pragma once

#include "platform/uefi/types.h"

inline constexpr UINT8 EFI_NOT_COMPRESSED = 0;
inline constexpr UINT8 EFI_STANDARD_COMPRESSION = 1;

struct EFI_DECOMPRESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("D8117CFE-94A6-11D4-9A3A-0090273FC14D");
  using This = EFI_DECOMPRESS_PROTOCOL*;

  EFI_STATUS(EFIAPI* GetInfo)(This, const void* source, UINT32 size, UINT32* resultSize, UINT32* scratchSize);
  EFI_STATUS(EFIAPI* Decompress)
  (This, const void* source, UINT32 size, void* result, UINT32 resultSize, void* scratch, UINT32 scratchSize);
};

inline constexpr UINT32 EFI_AUTH_STATUS_TEST_FAILED = 0x08;

// Installed under the GUID of the sections that it opens. The caller frees the result.
struct EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL {
  using This = const EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*;

  EFI_STATUS(EFIAPI* ExtractSection)(This, const void* section, void** result, UINTN* size, UINT32* authentication);
};
