// Starting an operating system. Each call returns only when the boot failed or the image ended.
#pragma once

#include <span>
#include <string_view>

#include "base/byte_reader.h"
#include "base/device_path.h"

struct BOOT_OPTION_RECORD;

constexpr EFI_GUID gImageStartSignalGuid = Guid("3677770F-EFB2-43B2-B8AE-B302E9604882");
constexpr EFI_GUID gImageReturnedSignalGuid = Guid("8C12A959-70BC-4362-B437-B80514A1916E");

extern EFI_HANDLE gStartedImageHandle;

// With reportErrors, a failed load or start also becomes a status code.
EFI_STATUS BootOptionLaunch(const DevicePath& path, Bytes optionalData, bool reportErrors);

// Boots with BootCurrent set. The order, which starts with this option, ranks the legacy devices.
EFI_STATUS BootOptionBootByNumber(UINT16 number, std::span<const UINT16> order = {});

// Boots an option as it stands, with BootCurrent set for the duration.
EFI_STATUS BootOptionLaunchAsCurrent(const BOOT_OPTION_RECORD& option);

// Try every firmware volume, or every file system, until the file ends in success.
EFI_STATUS BootLaunchFirmwareFile(const EFI_GUID& file);
EFI_STATUS BootLaunchFilePath(std::u16string_view path);

// BootLaunchFilePath for each path of a list separated by '|'.
EFI_STATUS BootLaunchPathList(std::u16string_view paths);

// Leaves the console blank, and the text screen due for a full redraw.
void BootClearConsole();
