// The state that tells a driver's BrowserCallback on whose behalf the engine is calling.
#pragma once

#include "base/device_path.h"
#include "engine/core/forms/records.h"

extern bool gDriverCallActive;       // ExtractConfig, RouteConfig or Callback is running
extern bool gBrowserCallbackActive;  // a walk that calls drivers back is under way

// Lives on the stack for the length of one call into a driver. Calls nest.
class DriverCall {
 public:
  DriverCall(EFI_HII_HANDLE handle, UINT32 variable);
  ~DriverCall();
  DriverCall(const DriverCall&) = delete;
  DriverCall& operator=(const DriverCall&) = delete;

  const EFI_HII_HANDLE Handle;
  const UINT32 Variable;

 private:
  const DriverCall* mOuter;
};

// The innermost call, if any.
extern const DriverCall* gCallbackContext;

// Sets gBrowserCallbackActive for its lifetime.
class BrowserCallbackScope {
 public:
  BrowserCallbackScope() { gBrowserCallbackActive = true; }
  ~BrowserCallbackScope() { gBrowserCallbackActive = mWasActive; }
  BrowserCallbackScope(const BrowserCallbackScope&) = delete;
  BrowserCallbackScope& operator=(const BrowserCallbackScope&) = delete;

 private:
  const bool mWasActive = gBrowserCallbackActive;
};

// The protocols on the handle of the driver that published a package list.
EFI_STATUS HiiHandleGetConfigAccess(EFI_HII_HANDLE handle, EFI_HII_CONFIG_ACCESS_PROTOCOL*& access);
// Both are empty when the driver has no device path.
DevicePath HiiHandleGetDevicePath(EFI_HII_HANDLE handle);
std::u16string HiiHandleGetDevicePathText(EFI_HII_HANDLE handle);
