#include "platform/gfx/freetype_library.h"

namespace gfx {

FT_Library FreeTypeLibrary() {
  static FT_Library library = nullptr;
  if (!library && FT_Init_FreeType(&library) != 0) library = nullptr;
  return library;
}

}  // namespace gfx
