#pragma once

#include "platform/uefi/device_path.h"

inline constexpr UINT64 EFI_FILE_MODE_READ = 0x01;
inline constexpr UINT64 EFI_FILE_MODE_WRITE = 0x02;
inline constexpr UINT64 EFI_FILE_MODE_CREATE = UINT64{1} << 63;

inline constexpr UINT64 EFI_FILE_READ_ONLY = 0x01;
inline constexpr UINT64 EFI_FILE_HIDDEN = 0x02;
inline constexpr UINT64 EFI_FILE_SYSTEM = 0x04;
inline constexpr UINT64 EFI_FILE_DIRECTORY = 0x10;
inline constexpr UINT64 EFI_FILE_ARCHIVE = 0x20;

// The file's NUL-terminated name follows.
struct EFI_FILE_INFO {
  static constexpr EFI_GUID kGuid = Guid("09576E92-6D3F-11D2-8E39-00A0C969723B");

  UINT64 Size;
  UINT64 FileSize;
  UINT64 PhysicalSize;
  EFI_TIME CreateTime;
  EFI_TIME LastAccessTime;
  EFI_TIME ModificationTime;
  UINT64 Attribute;
};
static_assert(sizeof(EFI_FILE_INFO) == 80);

// The volume's NUL-terminated label follows.
struct [[gnu::packed]] EFI_FILE_SYSTEM_INFO {
  static constexpr EFI_GUID kGuid = Guid("09576E93-6D3F-11D2-8E39-00A0C969723B");

  UINT64 Size;
  BOOLEAN ReadOnly;
  UINT8 Padding[7];
  UINT64 VolumeSize;
  UINT64 FreeSpace;
  UINT32 BlockSize;
};
static_assert(sizeof(EFI_FILE_SYSTEM_INFO) == 36);

struct EFI_FILE_PROTOCOL {
  using This = EFI_FILE_PROTOCOL*;

  UINT64 Revision;
  EFI_STATUS(EFIAPI* Open)(This, EFI_FILE_PROTOCOL** file, const CHAR16* name, UINT64 mode, UINT64 attributes);
  EFI_STATUS(EFIAPI* Close)(This);
  EFI_STATUS(EFIAPI* Delete)(This);
  EFI_STATUS(EFIAPI* Read)(This, UINTN* size, void* buffer);
  EFI_STATUS(EFIAPI* Write)(This, UINTN* size, const void* buffer);
  EFI_STATUS(EFIAPI* GetPosition)(This, UINT64* position);
  EFI_STATUS(EFIAPI* SetPosition)(This, UINT64 position);
  EFI_STATUS(EFIAPI* GetInfo)(This, const EFI_GUID* type, UINTN* size, void* buffer);
  EFI_STATUS(EFIAPI* SetInfo)(This, const EFI_GUID* type, UINTN size, const void* buffer);
  EFI_STATUS(EFIAPI* Flush)(This);
};
static_assert(offsetof(EFI_FILE_PROTOCOL, Flush) == 80);

struct EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("964E5B22-6459-11D2-8E39-00A0C969723B");

  UINT64 Revision;
  EFI_STATUS(EFIAPI* OpenVolume)(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL*, EFI_FILE_PROTOCOL** root);
};

struct EFI_LOAD_FILE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("56EC3091-954C-11D2-8E3F-00A0C969723B");

  EFI_STATUS(EFIAPI* LoadFile)
  (EFI_LOAD_FILE_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL*, BOOLEAN bootPolicy, UINTN* size, void* buffer);
};

struct EFI_BLOCK_IO_MEDIA {
  UINT32 MediaId;
  BOOLEAN RemovableMedia;
  BOOLEAN MediaPresent;
  BOOLEAN LogicalPartition;
  BOOLEAN ReadOnly;
  BOOLEAN WriteCaching;
  UINT32 BlockSize;
  UINT32 IoAlign;
  UINT64 LastBlock;
};
static_assert(offsetof(EFI_BLOCK_IO_MEDIA, LastBlock) == 24);

struct EFI_BLOCK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("964E5B21-6459-11D2-8E39-00A0C969723B");
  using This = EFI_BLOCK_IO_PROTOCOL*;

  UINT64 Revision;
  EFI_BLOCK_IO_MEDIA* Media;
  EFI_STATUS(EFIAPI* Reset)(This, BOOLEAN extended);
  EFI_STATUS(EFIAPI* ReadBlocks)(This, UINT32 mediaId, UINT64 block, UINTN size, void* buffer);
  void* WriteBlocks;
  void* FlushBlocks;
};

struct EFI_DISK_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("CE345171-BA0B-11D2-8E4F-00A0C969723B");

  UINT64 Revision;
  EFI_STATUS(EFIAPI* ReadDisk)(EFI_DISK_IO_PROTOCOL*, UINT32 mediaId, UINT64 offset, UINTN size, void* buffer);
  void* WriteDisk;
};

struct EFI_DISK_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("D432A67F-14DC-484B-B3BB-3F0291849327");
  using This = EFI_DISK_INFO_PROTOCOL*;

  EFI_GUID Interface;
  EFI_STATUS(EFIAPI* Inquiry)(This, void* data, UINT32* size);
  EFI_STATUS(EFIAPI* Identify)(This, void* data, UINT32* size);
  void* SenseData;
  EFI_STATUS(EFIAPI* WhichIde)(This, UINT32* channel, UINT32* device);
};
static_assert(offsetof(EFI_DISK_INFO_PROTOCOL, WhichIde) == 40);
