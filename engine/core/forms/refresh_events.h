// Questions that are read again whenever their driver signals an event group.
#pragma once

#include "engine/core/forms/records.h"

// Does nothing for a control without a REFRESH_ID.
void RefreshEventRegister(const SETUP_CONTROL_RECORD& control);
void RefreshEventsCloseFor(EFI_HII_HANDLE handle);
