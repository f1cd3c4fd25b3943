// The HII database's changes to forms packages, kept until the main loop can take them in.
#pragma once

#include <vector>

#include "platform/uefi/hii.h"

// The sum of what happened to one package list.
struct PACKAGE_NOTIFICATION {
  EFI_HII_HANDLE Handle;
  bool IsNewList;  // the handle was given out anew, so it has nothing to do with a list that had it before
};

EFI_STATUS PackageNotificationsStart();
void PackageNotificationsStop();

// One for each package list, oldest first; the queue is then empty.
std::vector<PACKAGE_NOTIFICATION> PackageNotificationsTake();
