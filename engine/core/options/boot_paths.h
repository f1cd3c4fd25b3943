// From the path that a boot option stores to the device that is there now.
#pragma once

#include "base/device_path.h"

constexpr std::u16string_view kRemovableMediaLoader = u"\\EFI\\BOOT\\BOOTX64.EFI";

// The handle with the protocol that is nearest to the path's end; null for none.
EFI_HANDLE LocateDevice(const DevicePath& path, const EFI_GUID& protocol, bool* wholePath = nullptr);

// The full form of a path that starts at a partition; nothing when it starts elsewhere or the partition is absent.
std::optional<DevicePath> HardDrivePathExpand(const DevicePath& path);

// A file system with the removable-media loader on a USB device that the class or WWID path describes, or null.
EFI_HANDLE UsbShortFormFindFileSystem(const DevicePath& path);

// For a path that ends at a whole disk, as firmware makes them: the file systems on that disk's partitions, in the
// order of their handles. Nothing for any other path.
std::vector<EFI_HANDLE> DiskFileSystems(const DevicePath& path);

// Loads an image as the boot manager. Nothing stays loaded after a failure.
EFI_STATUS LoadBootImage(const DevicePath& path, EFI_HANDLE& image);
