#include "engine/core/forms/driver_call.h"

#include "base/protocols.h"
#include "base/text.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/field_log.h"

bool gDriverCallActive;
bool gBrowserCallbackActive;
const DriverCall* gCallbackContext;

namespace {

EFI_STATUS GetDriverHandle(EFI_HII_HANDLE handle, EFI_HANDLE& driver) {
  return handle ? gHiiDatabase->GetPackageListHandle(gHiiDatabase, handle, &driver) : EFI_NOT_FOUND;
}

}  // namespace

DriverCall::DriverCall(EFI_HII_HANDLE handle, UINT32 variable)
    : Handle(handle), Variable(variable), mOuter(std::exchange(gCallbackContext, this)) {
  gDriverCallActive = true;
}

DriverCall::~DriverCall() {
  gCallbackContext = mOuter;
  gDriverCallActive = mOuter != nullptr;
  // The driver may have changed its values, its texts and its forms through the browser's own services.
  VarCacheNoteAnyChange();
}

EFI_STATUS HiiHandleGetConfigAccess(EFI_HII_HANDLE handle, EFI_HII_CONFIG_ACCESS_PROTOCOL*& access) {
  EFI_HANDLE driver = nullptr;
  RETURN_IF_ERROR(GetDriverHandle(handle, driver));
  access = driver ? HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(driver) : nullptr;
  return access ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

DevicePath HiiHandleGetDevicePath(EFI_HII_HANDLE handle) {
  EFI_HANDLE driver = nullptr;
  return EFI_ERROR(GetDriverHandle(handle, driver)) || !driver ? DevicePath() : DevicePath::OfHandle(driver);
}

std::u16string HiiHandleGetDevicePathText(EFI_HII_HANDLE handle) {
  const DevicePath path = HiiHandleGetDevicePath(handle);
  const auto* converter = LocateProtocol<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
  if (path.Empty() || !converter) return {};
  const PoolPtr<CHAR16> text(converter->ConvertDevicePathToText(path.Get(), false, false));
  return std::u16string(TextOrEmpty(text.get()));
}
