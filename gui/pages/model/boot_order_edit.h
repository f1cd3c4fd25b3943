// The boot order as the user drags it about. Lists show only part of the order: hidden options and the markers of
// disabled ones keep their slots.
#pragma once

#include <span>
#include <vector>

#include "platform/uefi/types.h"

// The option numbers that a list shows, with the pending edit.
std::vector<UINT16> BootOrderListed();
// Takes a new arrangement of those numbers as the pending edit.
void BootOrderEditSet(std::span<const UINT16> listed);
void BootOrderEditDrop();

// Both end the pending edit: the first puts it into the cache, the second also stores the order.
void SyBootOrderToCache();
EFI_STATUS BootOrderEditSave();
