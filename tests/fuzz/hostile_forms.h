// Inputs that are the opcodes inside another driver's form. By closing the form they reach the form set's level too.
#pragma once

#include "tests/fuzz/fuzz_target.h"
#include "tools/hii/form_set.h"

Seeds FormSeeds();
tools::FormSet FormSetAround(Bytes input);
