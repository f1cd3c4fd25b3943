#pragma once

#include "gui/pages/model/page_item.h"
#include "platform/uefi/setup_access.h"

// Looks for USB drives anew. False when there is none.
bool OcProfileFindDrives();
// The page is run modally, until it calls PageEndModal.
PAGE_ITEM_NODE* OcProfilePageBuild(OC_PROFILE_CALLBACK callback);
