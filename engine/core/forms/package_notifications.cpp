#include "engine/core/forms/package_notifications.h"

#include <algorithm>

#include "base/event.h"
#include "engine/core/hii_strings.h"

namespace {

constexpr UINTN kNotifyTypes[] = {EFI_HII_DATABASE_NOTIFY_NEW_PACK, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK,
                                  EFI_HII_DATABASE_NOTIFY_ADD_PACK};

std::vector<EFI_HANDLE> gRegistrations;
std::vector<PACKAGE_NOTIFICATION> gPackageNotifications;

// Runs at the priority of whoever changes the database, and in the middle of that change.
EFI_STATUS EFIAPI HiiPackageNotify(UINT8, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER*, EFI_HII_HANDLE handle,
                                   UINTN notifyType) {
  const RaisedTpl exclusive(TPL_NOTIFY);
  auto queued = std::ranges::find(gPackageNotifications, handle, &PACKAGE_NOTIFICATION::Handle);
  if (queued == gPackageNotifications.end()) queued = gPackageNotifications.insert(queued, {handle, false});
  queued->IsNewList |= notifyType == EFI_HII_DATABASE_NOTIFY_NEW_PACK;
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS PackageNotificationsStart() {
  for (const UINTN type : kNotifyTypes) {
    EFI_HANDLE registration = nullptr;
    RETURN_IF_ERROR(gHiiDatabase->RegisterPackageNotify(gHiiDatabase, EFI_HII_PACKAGE_FORMS, nullptr, HiiPackageNotify,
                                                        type, &registration));
    gRegistrations.push_back(registration);
  }
  return EFI_SUCCESS;
}

void PackageNotificationsStop() {
  for (EFI_HANDLE registration : std::exchange(gRegistrations, {})) {
    Ignore(gHiiDatabase->UnregisterPackageNotify(gHiiDatabase, registration));
  }
  gPackageNotifications.clear();
}

std::vector<PACKAGE_NOTIFICATION> PackageNotificationsTake() {
  const RaisedTpl exclusive(TPL_NOTIFY);
  return std::exchange(gPackageNotifications, {});
}
