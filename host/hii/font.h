#pragma once

#include "platform/uefi/hii.h"

namespace host {

// A system font with true metrics: cells of 8 x 19 pixels, twice as wide for East Asian scripts, and no glyphs for
// control and private-use characters. A glyph's shape is only the bit pattern of its code.
EFI_HII_FONT_PROTOCOL FontProtocol();

}  // namespace host
