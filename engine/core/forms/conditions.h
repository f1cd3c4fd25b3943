// Whether a control is shown, greyed or hidden, and whether a check objects.
#pragma once

#include "engine/core/forms/records.h"

enum CONDITION_CLASS : UINT8 {
  CONDITION_NONE = 0,
  CONDITION_SUPPRESS = 1,
  CONDITION_GRAYOUT = 3,
  CONDITION_INCONSISTENT = 4,
  CONDITION_NO_SUBMIT = 5,
};

// Runs the control's READ, WRITE and VALUE expressions first, which may change its value. A condition that cannot be
// evaluated counts as false.
CONDITION_CLASS ControlEvaluateCondition(const SETUP_CONTROL_RECORD& control);
