#pragma once

#include <vector>

#include "base/firmware_files.h"
#include "platform/gfx/typeface.h"
#include "platform/uefi/types.h"

// The firmware files that hold the interface's fonts. Skins name a font by the same GUID.
inline constexpr EFI_GUID kUiFontFiles[] = {
    Guid("10131007-9EDD-469F-A07A-6D875C1FF85F"),
    Guid("5C617E2E-B148-41C2-A6BA-886BC6A09420"),
    Guid("F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"),
};

struct UI_FONT_RECORD {
  EFI_GUID Key;
  FIRMWARE_SECTION File;
  std::unique_ptr<gfx::Typeface> Face;  // reads File
};

extern std::vector<UI_FONT_RECORD> gUiFonts;

// Fills gUiFonts from the firmware volumes, reading in place those that lie in memory. A file that is missing, or is
// no font, is passed over.
void GraphicalLoadFonts();
// Lets go of every font and its glyph cache, the built-in one too.
void GraphicalReleaseFonts();

// The font of that key, else the first of gUiFonts, else the built-in one. A size not above 0 is the kit's default.
// It borrows its typeface, so ask again for each job.
gfx::Font UiFont(int size, const EFI_GUID* key = nullptr);
