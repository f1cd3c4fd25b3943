#pragma once

#include "platform/uefi/types.h"

// Configuration tables.
inline constexpr EFI_GUID EFI_ACPI_20_TABLE_GUID = Guid("8868E871-E4F1-11D3-BC22-0080C73C8881");
inline constexpr EFI_GUID EFI_ACPI_10_TABLE_GUID = Guid("EB9D2D30-2D88-11D3-9A16-0090273FC14D");
inline constexpr EFI_GUID SMBIOS_TABLE_GUID = Guid("EB9D2D31-2D88-11D3-9A16-0090273FC14D");

struct EFI_ACPI_TABLE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C");

  EFI_STATUS(EFIAPI* InstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL* self, const void* table, UINTN size, UINTN* key);
  EFI_STATUS(EFIAPI* UninstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL* self, UINTN key);
};

struct ACPI_TABLE_HEADER;

// Reads the installed tables in place, with the keys by which they can be withdrawn.
struct EFI_ACPI_SDT_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("EB97088E-CFDF-49C6-BE4B-D906A5B20E86");

  UINT32 AcpiVersion;
  // EFI_NOT_FOUND past the last table.
  EFI_STATUS(EFIAPI* GetAcpiTable)(UINTN index, ACPI_TABLE_HEADER** table, UINT32* version, UINTN* key);
  void* RegisterNotify;
  void* Open;
  void* OpenSdt;
  void* Close;
  void* GetChild;
  void* GetOption;
  void* SetOption;
  void* FindPath;
};

struct ACPI_TABLE_HEADER {
  char Signature[4];
  UINT32 Length;
  UINT8 Revision;
  UINT8 Checksum;
  char OemId[6];
  char OemTableId[8];
  UINT32 OemRevision;
  char CreatorId[4];
  UINT32 CreatorRevision;
};
static_assert(offsetof(ACPI_TABLE_HEADER, OemId) == 10 && sizeof(ACPI_TABLE_HEADER) == 36);

struct BGRT_TABLE {
  ACPI_TABLE_HEADER Header;
  UINT16 Version;
  UINT8 Displayed;
  UINT8 ImageType;
  UINT64 ImageAddress;
  UINT32 ImageOffsetX;
  UINT32 ImageOffsetY;
};
static_assert(offsetof(BGRT_TABLE, ImageAddress) == 40 && sizeof(BGRT_TABLE) == 56);
