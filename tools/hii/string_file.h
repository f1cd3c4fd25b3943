#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/hii/package_list.h"

// The text files that hold the strings, one for each language: UTF-8, with `#` comments and the escapes
// \n \r \t \" \\ and \xHHHH.
namespace tools {

// English comes first: the others fall back to it.
inline constexpr std::array<std::string_view, 9> kLanguages = {"en-US", "fr-FR", "zh-cht", "chs",  "ja-JP",
                                                               "de-DE", "es-ES", "ru-RU",  "ko-KR"};

// Complaints about the files, each of the form "file:line: what is wrong".
using Errors = std::vector<std::string>;

struct SourceFile {
  std::string Name;
  std::string Text;
};

// The named strings of a driver, in every language.
class StringCatalog {
 public:
  static constexpr UINT16 kFirstUnpinnedId = 2000;

  // Lines read `kStrName = 83 "Text"`, or `kStrName "Text"` where any id will do. Names may share a pinned id when
  // they agree on the text.
  StringCatalog(const SourceFile& english, Errors& errors);

  const StringTable& English() const { return mEnglish; }

  // Lines read `kStrName "Text"`. What the file leaves out stays English.
  StringTable Translate(const SourceFile& translation, Errors& errors) const;
  // The names that the translation has no line for, apart from those that don't want translating.
  std::vector<std::string> Untranslated(const SourceFile& translation) const;

  // A C++ header with a constant for each name.
  std::string Header() const;

 private:
  std::map<std::string, UINT16> mIds;
  StringTable mEnglish;
};

// Translations by their English text, from lines that read `"English" "Translation"`.
using Phrasebook = std::map<std::u16string, std::u16string, std::less<>>;
Phrasebook ReadPhrasebook(const SourceFile& file, Errors& errors);

// Whether a text has letters outside its conversions, and is no quantity, model or unit such as "0.900V",
// "DDR4-2133MHz" or "USB %d", which hold a number and no two lower-case letters in a row.
bool WantsTranslating(std::u16string_view text);

}  // namespace tools
