// How the board's code and other drivers reach the values being edited while setup runs.
#pragma once

#include "platform/uefi/post_ui.h"

struct SETUP_ACCESS_VALUE {
  UINT8* Buffer;
  UINT64 Size;
};

struct SETUP_ACCESS_TABLES {
  SETUP_ACCESS_VALUE* Values;  // one for each variable of the list
  const void* VariableList;    // a UINT32 count, then the offsets of the 128-byte variable records
};

struct SETUP_ACCESS_MESSAGE {
  UINT16 Unused;
  UINT16 Title;
  EFI_HII_HANDLE PackageList;
  UINT16 Text;
};
static_assert(offsetof(SETUP_ACCESS_MESSAGE, PackageList) == 8 && offsetof(SETUP_ACCESS_MESSAGE, Text) == 16);

// Turns a profile image into settings, or the current settings into an image, as the mode says.
using OC_PROFILE_CALLBACK = EFI_STATUS(EFIAPI*)(UINTN mode, UINTN* size, void** buffer);

struct SETUP_ACCESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("451175CF-377B-4BBC-B0C3-F592C4920871");
  static constexpr UINT8 kBoxFailed = 255;

  EFI_STATUS(EFIAPI* GetVariableTables)(SETUP_ACCESS_TABLES* tables);
  EFI_STATUS(EFIAPI* WriteVariable)(UINT32 index, const void* buffer, UINTN size);
  void*(EFIAPI* ReadVariable)(UINT32 index, UINTN* size);  // the caller frees the pool buffer
  UINT8(EFIAPI* ShowStringMessageBox)(const SETUP_ACCESS_MESSAGE* message, MessageBoxType type);
  // The buffer is the cache itself: what is written there is what the next save stores.
  EFI_STATUS(EFIAPI* FindVariable)(const CHAR16* name, const EFI_GUID* guid, void** buffer, UINTN* size);
  UINT64(EFIAPI* GetEditFlags)();
  EFI_STATUS(EFIAPI* Reserved)();
  void(EFIAPI* ShowTextInputDialog)(EFI_HII_HANDLE packageList, UINT16 titleId, UINT16 promptId, CHAR16* buffer,
                                    UINTN capacity);
  EFI_STATUS(EFIAPI* LaunchOcProfile)(OC_PROFILE_CALLBACK callback);
  void(EFIAPI* LoadOptimizedDefaults)();
};
static_assert(sizeof(SETUP_ACCESS_PROTOCOL) == 10 * 8);

constexpr EFI_GUID gSetupAccessReadySignalGuid = Guid("56A12F31-1AE8-47E8-AB28-4AAF6BDAA834");
