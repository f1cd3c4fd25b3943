// Every language says everything that English says, in characters that the fonts can draw.

#include <gmock/gmock.h>

#include "base/format.h"
#include "base/text.h"
#include "board/menus/menus.h"
#include "platform/gfx/freetype_library.h"
#include "tests/support/folders.h"
#include "tests/support/shell.h"
#include "tools/hii/build_files.h"

namespace tools {
namespace {

using testing::IsEmpty;

const std::string kDriverStrings = SourcePath("resources/strings");
const std::string kBoardStrings = SourcePath("board/strings");

auto Translations() { return std::span(kLanguages).subspan(1); }

// Only the board's font has the scripts of East Asia; the one built into the driver has those of Europe.
bool IsEuropean(std::string_view language) {
  constexpr std::string_view kEuropean[] = {"en-US", "fr-FR", "de-DE", "es-ES", "ru-RU"};
  return std::ranges::find(kEuropean, language) != std::end(kEuropean);
}

class FontFile {
 public:
  explicit FontFile(const std::string& name) : mFile(ReadBinaryFile(BuildPath("fonts/" + name))) {
    EXPECT_EQ(FT_New_Memory_Face(gfx::FreeTypeLibrary(), mFile.data(), static_cast<FT_Long>(mFile.size()), 0, &mFace),
              0)
        << name;
  }
  FontFile(const FontFile&) = delete;
  ~FontFile() { FT_Done_Face(mFace); }

  // The codes of the characters that the font has no glyph for.
  std::string Lacks(std::u16string_view text) const {
    std::string lacking;
    for (const CHAR16 c : text) {
      if (c >= u' ' && mFace != nullptr && FT_Get_Char_Index(mFace, c) == 0)
        lacking += Narrow(FormatWideString(u"U+%04X ", c));
    }
    return lacking;
  }

 private:
  std::vector<UINT8> mFile;
  FT_Face mFace = nullptr;
};

TEST(Translations, EveryLanguageHasALineForEachTextOfTheDriver) {
  Errors errors;
  const StringCatalog catalog(ReadLanguageFile(kDriverStrings, kLanguages.front(), errors), errors);
  for (const std::string_view language : Translations()) {
    EXPECT_THAT(catalog.Untranslated(ReadLanguageFile(kDriverStrings, language, errors)), IsEmpty()) << language;
  }
  EXPECT_THAT(errors, IsEmpty());
}

TEST(Translations, EveryLanguageHasALineForEachTextOfTheBoardsMenus) {
  const EncodedFormSet menus = Encode(board::menus::DescribeFormSet());
  Errors errors;
  for (const std::string_view language : Translations()) {
    const Phrasebook phrases = ReadPhrasebook(ReadLanguageFile(kBoardStrings, language, errors), errors);
    std::vector<std::string> missing;
    for (const auto& [id, text] : menus.Strings) {
      if (WantsTranslating(text) && !phrases.contains(text)) missing.push_back(Narrow(text));
    }
    EXPECT_THAT(missing, IsEmpty()) << language;
  }
  EXPECT_THAT(errors, IsEmpty());
}

TEST(Translations, TheFontsDrawEveryCharacterOfEveryLanguage) {
  const FontFile builtIn("builtin.ttf");
  const FontFile board("board.ttf");
  Errors errors;
  const StringCatalog catalog(ReadLanguageFile(kDriverStrings, kLanguages.front(), errors), errors);
  for (const std::string_view language : kLanguages) {
    std::u16string texts;
    const bool english = language == kLanguages.front();
    for (const auto& [id, text] :
         english ? catalog.English() : catalog.Translate(ReadLanguageFile(kDriverStrings, language, errors), errors)) {
      texts += text;
    }
    if (english) {
      for (const auto& [id, text] : Encode(board::menus::DescribeFormSet()).Strings) texts += text;
    } else {
      for (const auto& [english, text] : ReadPhrasebook(ReadLanguageFile(kBoardStrings, language, errors), errors)) {
        texts += text;
      }
    }
    EXPECT_EQ(board.Lacks(texts), "") << language;
    if (IsEuropean(language)) {
      EXPECT_EQ(builtIn.Lacks(texts), "") << language;
    }
  }
  EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace tools
