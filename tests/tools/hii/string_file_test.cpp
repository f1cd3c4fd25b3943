/*
 * Tests the reader of string files: a catalog numbers the English strings and turns a translation
 * into a table by id, and a phrasebook pairs texts directly. Mistakes are collected in Errors as
 * file, line and complaint, so an empty list means a clean read.
 */
#include "tools/hii/string_file.h"

#include <gmock/gmock.h>

namespace tools {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

// Exactly five lines without a final line break, so that a line appended by the mistakes test is
// en:6.
const SourceFile kEnglish = {"en", R"(# A comment
kStrOk = 56 "Ok"
kStrAccept = 0x38 "Ok"   # shares the id
kStrFound "%d of %s found, 100% sure"
kStrEscapes "a\n\"b\"\\ \x001B # °")"};

TEST(StringCatalog, NumbersTheStringsAndFallsBackToEnglish) {
  Errors errors;
  const StringCatalog catalog(kEnglish, errors);
  const StringTable german =
      catalog.Translate({"de", "kStrFound \"%2d von %s gefunden\"\r\nkStrAccept \"好\""}, errors);

  EXPECT_THAT(errors, ElementsAre());
  // 0x38 is 56, so the translation of kStrAccept also serves kStrOk. Strings without an id count
  // up from 2000. The width in %2d makes no difference to the placeholder, and the "% s" of "100%
  // sure" is not taken for one.
  EXPECT_THAT(german,
              ElementsAre(Pair(56, u"好"), Pair(2000, u"%2d von %s gefunden"), Pair(2001, u"a\n\"b\"\\ \x1B # °")));
  EXPECT_THAT(catalog.Header(), AllOf(HasSubstr("kStrAccept = 56;"), HasSubstr("kStrEscapes = 2001;")));
}

TEST(StringCatalog, NamesTheLineOfEachMistake) {
  const struct {
    const char *English, *Translation, *Complaint;
  } kMistakes[] = {
      {"kStrNew = 56 \"Fine\"", "", "en:6: id 56 already has another text"},
      {"kStrOk \"Ok\"", "", "en:6: kStrOk is defined twice"},
      {"kStrNew = 2000 \"x\"", "", "en:6: a pinned id"},
      {"kStrNew \"open", "", "en:6: expected"},
      {"kStrNew \"\\x12\"", "", "en:6: expected"},
      {"kStrNew \"😀\"", "", "en:6: expected"},
      {"", "kStrFound \"%s: %d\"", "de:1: the placeholders differ"},
      {"", "\nkStrOk \"%s\"", "de:2: the placeholders differ"},
      {"", "kStrGone \"Weg\"", "de:1: kStrGone has no English text"},
      {"", "kStrOk \"Ja\"\nkStrAccept \"Gut\"", "de:2: kStrAccept already has another translation"},
  };
  for (const auto& mistake : kMistakes) {
    Errors errors;
    // The temporary catalog lives until the end of the statement, so both steps report into one
    // list, which must hold exactly one complaint.
    StringCatalog({"en", kEnglish.Text + "\n" + mistake.English}, errors)
        .Translate({"de", mistake.Translation}, errors);
    EXPECT_THAT(errors, ElementsAre(HasSubstr(mistake.Complaint)));
  }
}

TEST(StringCatalog, AsksForALineForEachTextInWords) {
  Errors errors;
  const StringCatalog catalog({"en",
                               "kStrA \"N/A\"\nkStrB \"USB %d\"\nkStrC \"Gen 3\"\nkStrD \"1.200V\"\n"
                               "kStrE \"%d%% of %s\"\nkStrF \": %d\"\nkStrG \"Ok\""},
                              errors);
  // kStrG is left out because it has a line, even though that repeats the English. kStrB, kStrD
  // and kStrF have none and are still not asked for.
  EXPECT_THAT(catalog.Untranslated({"de", "kStrG \"Ok\""}), ElementsAre("kStrA", "kStrC", "kStrE"));
}

TEST(Phrasebook, KeepsOnlyTranslationsWithTheSamePlaceholders) {
  Errors errors;
  const Phrasebook phrases = ReadPhrasebook({"fr", "\"Boot\" \"Démarrage\"\n\"Option #%d\" \"Option\""}, errors);
  EXPECT_THAT(phrases, ElementsAre(Pair(u"Boot", u"Démarrage")));
  EXPECT_THAT(errors, ElementsAre(HasSubstr("fr:2: the placeholders differ")));
}

}  // namespace
}  // namespace tools
