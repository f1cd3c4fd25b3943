// Finding the question or rule that an expression names, without walking the pages.
#pragma once

#include "engine/core/forms/records.h"

// After every change to the pages.
void QuestionIndexRebuild();

// The question on this page, else the first one in the page's package list.
const SETUP_CONTROL_RECORD* QuestionFind(UINT16 questionId, UINTN page);
// The first rule of this id on the page.
const SETUP_CONTROL_RECORD* RuleFind(UINT8 ruleId, UINTN page);
// The question in whose scope a check stands; null for a check that stands by itself.
const SETUP_CONTROL_RECORD* CheckFindQuestion(const SETUP_CONTROL_RECORD& check);
