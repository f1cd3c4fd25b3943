// Settings as lines of text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/forms/records.h"
#include "engine/core/variables/variable_cache.h"

// Without the blanks around it.
std::u16string ControlPromptText(const SETUP_CONTROL_RECORD& control);
// The value that this cache holds, without colour escapes. Nothing for a kind that has none to list, such as a
// password.
std::optional<std::u16string> ControlValueText(const SETUP_CONTROL_RECORD& control, VariableCache& cache);

// "Prompt [old]->[new]" for each of the board's settings that differs from gVarCacheAtEntry, then for other drivers'
// questions and an order's slots; a line that says so when the save is to write other changes still.
std::vector<std::u16string> ChangeListBuild();
// The line that heads such a list.
std::u16string ChangeTimeStamp();
