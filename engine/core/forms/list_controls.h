// A list control is a template that stands for one row per boot option, language, disk, form set and the like.
#pragma once

#include "engine/core/forms/records.h"

struct ListInstance {
  std::unique_ptr<SETUP_CONTROL_RECORD> Control;
  // Where they are set, they stand in for the control's strings.
  std::optional<std::u16string> Prompt = {};
  std::optional<std::u16string> Help = {};
};

std::vector<ListInstance> PageExpandListControl(const SETUP_CONTROL_RECORD& listTemplate,
                                                const SETUP_SPECIAL_CONTROL_RECORD& special);

// A driver's prompt with the number in place of its first integer placeholder. It is never taken for a format.
std::u16string NumberedPrompt(std::u16string_view prompt, UINTN number);
