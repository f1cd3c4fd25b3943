#pragma once

#include "platform/uefi/types.h"

// Made from the time of day, and never 0. Good for identifiers and magic numbers, not for secrets.
UINT32 GetPseudoRandom32();
