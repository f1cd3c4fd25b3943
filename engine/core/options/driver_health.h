// The driver-health page's lines and actions, and the repair of a device that will not boot.
#pragma once

#include <optional>
#include <string>

#include "base/device_path.h"

struct SETUP_CONTROL_RECORD;

constexpr CHAR16 kDriverHealthCountName[] = u"DrvHealthCtrlCnt";
constexpr EFI_GUID kDriverHealthCountGuid = Guid("58279C2D-FB19-466E-B42E-CD437016DC25");

// Nothing past the last driver.
std::optional<std::u16string> DriverHealthFormatDriverLine(UINTN driver);

// Lists the driver's controllers and their children, and publishes their number.
EFI_STATUS DriverHealthRefreshList(UINTN driver);

// An entry of that list. Nothing past its end, or when the driver no longer answers for it.
std::optional<std::u16string> DriverHealthFormatControllerLine(UINTN entry);

// Does what the entry's health asks for. A configuration form becomes the control's destination.
void DriverHealthRunAction(SETUP_CONTROL_RECORD& control, UINTN entry);

// Succeeds when the device behind the path is healthy, after a repair if it needed one.
EFI_STATUS DriverHealthRepairForPath(const DevicePath& path);
