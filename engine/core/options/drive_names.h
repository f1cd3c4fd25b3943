// What is added to an option's description so that a person recognises the drive.
#pragma once

#include <string>

#include "base/device_path.h"

std::u16string WithoutTrailingSpaces(std::u16string_view text);

// " (1024MB) " for a path through a disk that has media; else empty.
std::u16string DevicePathSizeText(const DevicePath& path);

// Adds the drive's model and port to every option that names a partition in the short form.
void BootOptionDecorateAll();

// The whole disk behind a partition; the handle itself when there is none.
EFI_HANDLE DiskHandleFromPartition(EFI_HANDLE partition);
