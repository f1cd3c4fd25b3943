#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gfx {

// The one instance that serves fonts and shapes, made on first use. Null without memory.
FT_Library FreeTypeLibrary();

}  // namespace gfx
