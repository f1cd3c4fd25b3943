// The ACPI Boot Graphics Resource Table, by which the operating system keeps our logo on the screen as it starts.
#pragma once

#include "base/pool.h"
#include "platform/uefi/types.h"

struct BGRT_TABLE;

// Null while no table is installed.
extern BGRT_TABLE* gBgrtTable;
extern UINTN gBgrtTableKey;

// The logo's box, read back from the screen as a 24-bit BMP file; empty on failure.
PoolBuffer LogoCaptureBmp();

// Keeps the image for as long as the table is installed. An empty image installs nothing.
void BgrtInstall(PoolBuffer image, UINTN x, UINTN y);

// The table stays, marked as no longer displayed.
void BgrtInvalidateLogo();
void BgrtUninstall();
