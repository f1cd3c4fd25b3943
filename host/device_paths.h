/*
 * Builds the device paths of the simulated hardware, where USB and SATA ports are messaging nodes
 * appended to the path of a fixed PCI function.
 */
#pragma once

#include "base/byte_writer.h"
#include "base/device_path.h"

namespace host {

inline DevicePath PciPath(UINT8 device, UINT8 function) {
  constexpr UINT32 kPciRootBridge = 0x0A0341D0;
  DevicePath path;
  path.Append({ACPI_DEVICE_PATH, ACPI_DP, ByteWriter().LittleEndian32(kPciRootBridge).LittleEndian32(0).View()});
  // A PCI node stores the function before the device, the reverse of the parameters.
  return path.Append({HARDWARE_DEVICE_PATH, HW_PCI_DP, ByteWriter().Byte(function).Byte(device).View()});
}

inline DevicePath UsbPortPath(UINT8 port) {
  return PciPath(3, 0).Append({MESSAGING_DEVICE_PATH, MSG_USB_DP, ByteWriter().Byte(port).Byte(0).View()});
}

inline DevicePath SataPortPath(UINT16 port) {
  constexpr UINT16 kNoMultiplier = 0xFFFF;
  return PciPath(0x1F, 2).Append(
      {MESSAGING_DEVICE_PATH, MSG_SATA_DP,
       ByteWriter().LittleEndian16(port).LittleEndian16(kNoMultiplier).LittleEndian16(0).View()});
}

}  // namespace host
