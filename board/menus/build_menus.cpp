// Builds the board's package list, its setup-data image and the variables that it starts with.

#include <algorithm>

#include "base/text.h"
#include "board/menus/menus.h"
#include "tools/hii/build_files.h"

// The menus are encoded first, because the translations are checked against their strings.
int main(int argc, char** argv) {
  using namespace board::menus;
  if (argc != 5) return Report({"usage: build_menus STRINGS_FOLDER OUT_PACKAGE_LIST OUT_SETUP_DATA OUT_VARIABLES"});
  const EncodedFormSet formSet = Encode(DescribeFormSet());

  Errors errors;
  std::map<std::string, Phrasebook> translations;
  // The first language is skipped: it is the one that the menus themselves are written in.
  for (const std::string_view language : std::span(kLanguages).subspan(1)) {
    const SourceFile file = ReadLanguageFile(argv[1], language, errors);
    for (const auto& phrase : translations[std::string(language)] = ReadPhrasebook(file, errors)) {
      // Catches a translation left behind after a menu text was reworded, since phrases are
      // matched by their exact text.
      if (std::ranges::none_of(formSet.Strings, [&](const auto& string) { return string.second == phrase.first; })) {
        errors.push_back(file.Name + ": no menu says \"" + Narrow(phrase.first) + '"');
      }
    }
  }
  // One bad language file keeps all three outputs from being updated.
  if (errors.empty()) {
    UpdateFile(argv[2], formSet.PackageList(translations), errors);
    UpdateFile(argv[3], BuildSetupData(DescribeSetupData(formSet)), errors);
    UpdateFile(argv[4], InitialVariables(formSet), errors);
  }
  return Report(errors);
}
