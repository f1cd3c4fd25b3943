// REFs that lead out of their own form set.
#pragma once

#include "engine/core/forms/records.h"

// Points a REF at the page that its form-set GUID or device path names, if it has either.
void ControlResolveRefTarget(SETUP_CONTROL_RECORD& ref);

// The pages of the package lists whose driver has this device path.
std::vector<SETUP_PAGE_RECORD*> PagesFindByDevicePath(std::u16string_view pathText);
