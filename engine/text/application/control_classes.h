#pragma once

#include <memory>

#include "engine/text/dialogs/control.h"

// A control of the class that shows the record's kind, connected to the application. Null when the kind has no class or
// the record is not valid.
std::unique_ptr<TUI_CONTROL> TuiControlCreate(const SETUP_CONTROL_RECORD& record);
