#pragma once

#include "platform/uefi/types.h"

inline constexpr UINT8 EFI_FV_FILETYPE_ALL = 0x00;
inline constexpr UINT8 EFI_FV_FILETYPE_RAW = 0x01;
inline constexpr UINT8 EFI_FV_FILETYPE_FREEFORM = 0x02;
inline constexpr UINT8 EFI_FV_FILETYPE_DRIVER = 0x07;
inline constexpr UINT8 EFI_FV_FILETYPE_APPLICATION = 0x09;
inline constexpr UINT8 EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE = 0x0B;
inline constexpr UINT8 EFI_FV_FILETYPE_FFS_PAD = 0xF0;

inline constexpr UINT8 EFI_SECTION_COMPRESSION = 0x01;
inline constexpr UINT8 EFI_SECTION_GUID_DEFINED = 0x02;
inline constexpr UINT8 EFI_SECTION_PE32 = 0x10;
inline constexpr UINT8 EFI_SECTION_DXE_DEPEX = 0x13;
inline constexpr UINT8 EFI_SECTION_USER_INTERFACE = 0x15;
inline constexpr UINT8 EFI_SECTION_FIRMWARE_VOLUME_IMAGE = 0x17;
inline constexpr UINT8 EFI_SECTION_FREEFORM_SUBTYPE_GUID = 0x18;
inline constexpr UINT8 EFI_SECTION_RAW = 0x19;

inline constexpr UINT32 EFI_FVB2_ERASE_POLARITY = 0x00000800;  // erased flash reads as ones
inline constexpr UINT8 FFS_ATTRIB_LARGE_FILE = 0x01;           // the size is in a UINT64 after the header
inline constexpr UINT8 FFS_ATTRIB_CHECKSUM = 0x40;
// A section of this size has its size in a UINT32 after the header.
inline constexpr UINT32 EFI_SECTION_SIZE_EXTENDED = 0xFFFFFF;

inline constexpr EFI_GUID EFI_FIRMWARE_FILE_SYSTEM2_GUID = Guid("8C8CE578-8A3D-4F1C-9935-896185C32DD3");
inline constexpr UINT32 EFI_FVH_SIGNATURE = 0x4856465F;  // "_FVH"

// The block map follows, up to HeaderLength.
struct [[gnu::packed]] EFI_FIRMWARE_VOLUME_HEADER {
  UINT8 ZeroVector[16];
  EFI_GUID FileSystemGuid;
  UINT64 FvLength;
  UINT32 Signature;
  UINT32 Attributes;
  UINT16 HeaderLength;
  UINT16 Checksum;
  UINT16 ExtHeaderOffset;
  UINT8 Reserved;
  UINT8 Revision;
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME_HEADER) == 56);

// Files start on multiples of 8, sections on multiples of 4. A size includes its header.
struct [[gnu::packed]] EFI_FFS_FILE_HEADER {
  EFI_GUID Name;
  UINT8 HeaderChecksum;
  UINT8 FileChecksum;
  UINT8 Type;
  UINT8 Attributes;
  UINT32 Size : 24;
  UINT32 State : 8;
};
static_assert(sizeof(EFI_FFS_FILE_HEADER) == 24);

struct [[gnu::packed]] EFI_COMMON_SECTION_HEADER {
  UINT32 Size : 24;
  UINT32 Type : 8;
};
static_assert(sizeof(EFI_COMMON_SECTION_HEADER) == 4);

// A read into a null *buffer allocates it from the pool.
struct EFI_FIRMWARE_VOLUME2_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("220E73B6-6BDB-4413-8405-B974B108619A");
  using This = EFI_FIRMWARE_VOLUME2_PROTOCOL*;

  void* GetVolumeAttributes;
  void* SetVolumeAttributes;
  EFI_STATUS(EFIAPI* ReadFile)
  (This, const EFI_GUID* name, void** buffer, UINTN* size, UINT8* type, UINT32* attributes, UINT32* authentication);
  EFI_STATUS(EFIAPI* ReadSection)
  (This, const EFI_GUID* name, UINT8 type, UINTN instance, void** buffer, UINTN* size, UINT32* authentication);
  void* WriteFile;
  EFI_STATUS(EFIAPI* GetNextFile)(This, void* key, UINT8* type, EFI_GUID* name, UINT32* attributes, UINTN* size);
  UINT32 KeySize;
};
static_assert(offsetof(EFI_FIRMWARE_VOLUME2_PROTOCOL, KeySize) == 48);

// A configuration table.
struct EFI_DXE_SERVICES {
  static constexpr EFI_GUID kGuid = Guid("05AD34BA-6F02-4214-952E-4DA0398E2BB9");

  UINT8 Hdr[24];
  void* MemoryAndIoSpace[13];
  EFI_STATUS(EFIAPI* Dispatch)();
  void* Schedule;
  void* Trust;
  EFI_STATUS(EFIAPI* ProcessFirmwareVolume)(const void* volume, UINTN size, EFI_HANDLE* handle);
};
static_assert(offsetof(EFI_DXE_SERVICES, Dispatch) == 128);
