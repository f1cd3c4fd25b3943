#include "gui/toolkit/text/fonts.h"

#include "gui/toolkit/files/port_file.h"

std::vector<UI_FONT_RECORD> gUiFonts;

namespace {

std::unique_ptr<gfx::Typeface> gBuiltinTypeface;

gfx::Typeface* FindTypeface(const EFI_GUID* key) {
  for (const UI_FONT_RECORD& font : gUiFonts) {
    if (key && font.Key == *key) return font.Face.get();
  }
  if (!gUiFonts.empty()) return gUiFonts.front().Face.get();
  if (!gBuiltinTypeface) gBuiltinTypeface = gfx::TypefaceCreateFromStream(PortFileOpen(kBuiltinFontFile));
  return gBuiltinTypeface.get();
}

}  // namespace

void GraphicalLoadFonts() {
  gUiFonts.clear();
  for (const EFI_GUID& key : kUiFontFiles) {
    FIRMWARE_SECTION file;
    if (EFI_ERROR(FindFirmwareFileRawSection(key, file))) continue;
    auto face = gfx::TypefaceCreateFromStream(std::make_unique<gfx::MemoryStream>(file.Contents));
    if (face) gUiFonts.push_back({key, std::move(file), std::move(face)});
  }
}

void GraphicalReleaseFonts() {
  gUiFonts = std::vector<UI_FONT_RECORD>();
  gBuiltinTypeface.reset();
}

gfx::Font UiFont(int size, const EFI_GUID* key) {
  return {FindTypeface(key), size > 0 ? size : gfx::Font::kDefaultSize};
}
