#include "engine/core/console_strings.h"

#include <algorithm>

#include "base/pool.h"
#include "engine/core/hii_strings.h"
#include "engine/core/upper_layers.h"

namespace {

bool ConsoleCanDraw(CHAR16 character) {
  // Every font has ASCII, and the last sixteen codes are directives, such as those for narrow and wide glyphs.
  if (character < 0x80 || character >= 0xFFF0 || gHiiFont == nullptr) return true;
  EFI_IMAGE_OUTPUT* image = nullptr;
  // A missing glyph is only a warning, and may come with the image of a substitute.
  const EFI_STATUS status = gHiiFont->GetGlyph(gHiiFont, character, nullptr, &image, nullptr);
  if (!EFI_ERROR(status) && image != nullptr) {
    FreePool(image->Bitmap);
    FreePool(image);
  }
  return status == EFI_SUCCESS;
}

}  // namespace

std::u16string GetConsoleString(EFI_HII_HANDLE list, EFI_STRING_ID id) {
  std::u16string text = GetHiiString(list, id);
  if (std::ranges::all_of(text, ConsoleCanDraw)) return text;
  std::u16string english = GetHiiString(list, id, "en-US");
  return english.empty() ? text : english;
}

std::u16string GetConsoleString(EFI_STRING_ID id) { return GetConsoleString(gSetupHiiHandle, id); }

std::u16string GetPostBoxString(EFI_HII_HANDLE list, EFI_STRING_ID id) {
  return gSetupActive ? GetHiiString(list, id) : GetConsoleString(list, id);
}

std::u16string GetPostBoxString(EFI_STRING_ID id) { return GetPostBoxString(gSetupHiiHandle, id); }
