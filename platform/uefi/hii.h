#pragma once

#include "platform/uefi/graphics.h"

inline constexpr UINT8 EFI_HII_PACKAGE_TYPE_ALL = 0x00;
inline constexpr UINT8 EFI_HII_PACKAGE_FORMS = 0x02;
inline constexpr UINT8 EFI_HII_PACKAGE_STRINGS = 0x04;
inline constexpr UINT8 EFI_HII_PACKAGE_SIMPLE_FONTS = 0x07;
inline constexpr UINT8 EFI_HII_PACKAGE_DEVICE_PATH = 0x08;
inline constexpr UINT8 EFI_HII_PACKAGE_END = 0xDF;

inline constexpr UINTN EFI_HII_DATABASE_NOTIFY_NEW_PACK = 0x01;
inline constexpr UINTN EFI_HII_DATABASE_NOTIFY_REMOVE_PACK = 0x02;
inline constexpr UINTN EFI_HII_DATABASE_NOTIFY_EXPORT_PACK = 0x04;
inline constexpr UINTN EFI_HII_DATABASE_NOTIFY_ADD_PACK = 0x08;

// As a protocol, the package list that the loader found among an image's resources.
struct [[gnu::packed]] EFI_HII_PACKAGE_LIST_HEADER {
  static constexpr EFI_GUID kGuid = Guid("6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC");

  EFI_GUID PackageListGuid;
  UINT32 PackageLength;
};
static_assert(sizeof(EFI_HII_PACKAGE_LIST_HEADER) == 20);
using EFI_HII_PACKAGE_LIST_PROTOCOL = EFI_HII_PACKAGE_LIST_HEADER;

struct [[gnu::packed]] EFI_HII_PACKAGE_HEADER {
  UINT32 Length : 24;
  UINT32 Type : 8;
};
static_assert(sizeof(EFI_HII_PACKAGE_HEADER) == 4);

using EFI_HII_DATABASE_NOTIFY = EFI_STATUS(EFIAPI*)(UINT8 packageType, const EFI_GUID* packageGuid,
                                                    const EFI_HII_PACKAGE_HEADER* package, EFI_HII_HANDLE,
                                                    UINTN notifyType);

struct EFI_HII_DATABASE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("EF9FC172-A1B2-4693-B327-6D32FC416042");
  using This = EFI_HII_DATABASE_PROTOCOL*;

  EFI_STATUS(EFIAPI* NewPackageList)(This, const EFI_HII_PACKAGE_LIST_HEADER*, EFI_HANDLE driver, EFI_HII_HANDLE*);
  EFI_STATUS(EFIAPI* RemovePackageList)(This, EFI_HII_HANDLE);
  EFI_STATUS(EFIAPI* UpdatePackageList)(This, EFI_HII_HANDLE, const EFI_HII_PACKAGE_LIST_HEADER*);
  EFI_STATUS(EFIAPI* ListPackageLists)(This, UINT8 packageType, const EFI_GUID*, UINTN* size, EFI_HII_HANDLE*);
  EFI_STATUS(EFIAPI* ExportPackageLists)(This, EFI_HII_HANDLE, UINTN* size, void* buffer);
  EFI_STATUS(EFIAPI* RegisterPackageNotify)
  (This, UINT8 packageType, const EFI_GUID*, EFI_HII_DATABASE_NOTIFY, UINTN notifyType, EFI_HANDLE* registration);
  EFI_STATUS(EFIAPI* UnregisterPackageNotify)(This, EFI_HANDLE registration);
  void* KeyboardLayouts[3];
  EFI_STATUS(EFIAPI* GetPackageListHandle)(This, EFI_HII_HANDLE, EFI_HANDLE* driver);
};
static_assert(offsetof(EFI_HII_DATABASE_PROTOCOL, GetPackageListHandle) == 80);

struct EFI_HII_STRING_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("0FD96974-23AA-4CDC-B9CB-98D17750322A");
  using This = EFI_HII_STRING_PROTOCOL*;

  EFI_STATUS(EFIAPI* NewString)
  (This, EFI_HII_HANDLE, EFI_STRING_ID*, const CHAR8* language, const CHAR16* languageName, const CHAR16* text,
   const void* font);
  EFI_STATUS(EFIAPI* GetString)
  (This, const CHAR8* language, EFI_HII_HANDLE, EFI_STRING_ID, CHAR16* text, UINTN* size, void** font);
  EFI_STATUS(EFIAPI* SetString)
  (This, EFI_HII_HANDLE, EFI_STRING_ID, const CHAR8* language, const CHAR16* text, const void* font);
  EFI_STATUS(EFIAPI* GetLanguages)(This, EFI_HII_HANDLE, CHAR8* languages, UINTN* size);
  void* GetSecondaryLanguages;
};

struct EFI_IMAGE_OUTPUT {
  UINT16 Width;
  UINT16 Height;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL* Bitmap;
};

inline constexpr UINT32 EFI_FONT_INFO_SYS_FONT = 0x01;
inline constexpr UINT32 EFI_FONT_INFO_SYS_SIZE = 0x02;
inline constexpr UINT32 EFI_FONT_INFO_SYS_STYLE = 0x04;
inline constexpr UINT32 EFI_HII_OUT_FLAG_WRAP = 0x02;

struct EFI_FONT_DISPLAY_INFO {
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL ForegroundColor;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL BackgroundColor;
  UINT32 FontInfoMask;
  UINT32 FontStyle;
  UINT16 FontSize;
  CHAR16 FontName[1];
};
static_assert(sizeof(EFI_FONT_DISPLAY_INFO) == 20);

struct EFI_HII_ROW_INFO {
  UINTN StartIndex;
  UINTN EndIndex;
  UINTN LineHeight;
  UINTN LineWidth;
  UINTN BaselineOffset;
};

// An image that a service allocates is two pool buffers: the record and its bitmap.
struct EFI_HII_FONT_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("E9CA4775-8657-47FC-97E7-7ED65A084324");
  using This = EFI_HII_FONT_PROTOCOL*;

  EFI_STATUS(EFIAPI* StringToImage)
  (This, UINT32 flags, const CHAR16* text, const EFI_FONT_DISPLAY_INFO*, EFI_IMAGE_OUTPUT** image, UINTN x, UINTN y,
   EFI_HII_ROW_INFO** rows, UINTN* rowCount, UINTN* columns);
  void* StringIdToImage;
  EFI_STATUS(EFIAPI* GetGlyph)(This, CHAR16, const EFI_FONT_DISPLAY_INFO*, EFI_IMAGE_OUTPUT** image, UINTN* baseline);
  void* GetFontInfo;
};

struct EFI_HII_CONFIG_ROUTING_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("587E72D7-CC50-4F79-8209-CA291FC1A10F");
  using This = EFI_HII_CONFIG_ROUTING_PROTOCOL*;

  EFI_STATUS(EFIAPI* ExtractConfig)(This, const CHAR16* request, const CHAR16** progress, CHAR16** results);
  EFI_STATUS(EFIAPI* ExportConfig)(This, CHAR16** results);
  EFI_STATUS(EFIAPI* RouteConfig)(This, const CHAR16* configuration, const CHAR16** progress);
  EFI_STATUS(EFIAPI* BlockToConfig)
  (This, const CHAR16* request, const UINT8* block, UINTN size, CHAR16** configuration, const CHAR16** progress);
  EFI_STATUS(EFIAPI* ConfigToBlock)
  (This, const CHAR16* configuration, UINT8* block, UINTN* size, const CHAR16** progress);
  void* GetAltConfig;
};

enum EFI_BROWSER_ACTION : UINTN {
  EFI_BROWSER_ACTION_CHANGING = 0,
  EFI_BROWSER_ACTION_CHANGED = 1,
  EFI_BROWSER_ACTION_RETRIEVE = 2,
  EFI_BROWSER_ACTION_FORM_OPEN = 3,
  EFI_BROWSER_ACTION_FORM_CLOSE = 4,
  EFI_BROWSER_ACTION_SUBMITTED = 5,
  EFI_BROWSER_ACTION_DEFAULT_STANDARD = 0x1000,
  EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING = 0x1001,
  EFI_BROWSER_ACTION_DEFAULT_SAFE = 0x1002,
};

enum EFI_BROWSER_ACTION_REQUEST : UINTN {
  EFI_BROWSER_ACTION_REQUEST_NONE,
  EFI_BROWSER_ACTION_REQUEST_RESET,
  EFI_BROWSER_ACTION_REQUEST_SUBMIT,
  EFI_BROWSER_ACTION_REQUEST_EXIT,
  EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT,
  EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT,
  EFI_BROWSER_ACTION_REQUEST_FORM_APPLY,
  EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD,
};

struct EFI_HII_CONFIG_ACCESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("330D4706-F2A0-4E4F-A369-B66FA8D54385");
  using This = EFI_HII_CONFIG_ACCESS_PROTOCOL*;

  EFI_STATUS(EFIAPI* ExtractConfig)(This, const CHAR16* request, const CHAR16** progress, CHAR16** results);
  EFI_STATUS(EFIAPI* RouteConfig)(This, const CHAR16* configuration, const CHAR16** progress);
  EFI_STATUS(EFIAPI* Callback)
  (This, EFI_BROWSER_ACTION, UINT16 questionId, UINT8 valueType, void* value, EFI_BROWSER_ACTION_REQUEST*);
};

struct EFI_FORM_BROWSER2_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("B9D4C360-BCFB-4F9B-9298-53C136982258");
  using This = EFI_FORM_BROWSER2_PROTOCOL*;

  EFI_STATUS(EFIAPI* SendForm)
  (This, EFI_HII_HANDLE* handles, UINTN handleCount, const EFI_GUID* formSet, UINT16 formId, const void* screen,
   EFI_BROWSER_ACTION_REQUEST*);
  EFI_STATUS(EFIAPI* BrowserCallback)
  (This, UINTN* resultsSize, CHAR16* results, BOOLEAN retrieve, const EFI_GUID* variableGuid,
   const CHAR16* variableName);
};

struct EFI_UNICODE_COLLATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("A4C751FC-23AE-4C3E-92E9-4964CF63F349");
  static constexpr EFI_GUID kOlderGuid = Guid("1D85CD7F-F43D-11D2-9A0C-0090273FC14D");
  using This = EFI_UNICODE_COLLATION_PROTOCOL*;

  INTN(EFIAPI* StriColl)(This, const CHAR16* a, const CHAR16* b);
  BOOLEAN(EFIAPI* MetaiMatch)(This, const CHAR16* text, const CHAR16* pattern);
  void(EFIAPI* StrLwr)(This, CHAR16* text);
  void(EFIAPI* StrUpr)(This, CHAR16* text);
};
