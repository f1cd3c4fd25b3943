/*
 * Compares a screen with its stored reference. A picture is written to the build folder first and
 * compared as PNG bytes, so a match has to remove the new file again. A console is turned into
 * text in memory, and reaches the build folder only when that text differs from the reference.
 */
#include "tests/support/reference_pictures.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/folders.h"

namespace {

std::string Reference(const std::string& file) { return SourcePath("tests/pictures/" + file); }

std::string LeftBeside(const std::string& file) {
  std::filesystem::create_directories(BuildPath("pictures"));
  return BuildPath("pictures/" + file);
}

// Box-drawing characters and all, as UTF-8.
std::string Utf8(std::u16string_view row) {
  std::string text;
  for (const char16_t c : row) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      // The box-drawing line U+2500 takes this branch and becomes the bytes E2 94 80.
      text += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
               static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  return text;
}

// A file that can't be opened gives an empty string, which the callers use as the sign of a
// missing reference.
std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

// The same pixels are always written as the same bytes.
testing::AssertionResult LooksAsBefore(const host::Picture& screen, const std::string& name) {
  const std::string file = name + ".png";
  const std::string now = LeftBeside(file);
  screen.SavePng(now);
  // Without the check for an empty reference, a missing one would equal a new file that also reads
  // as empty.
  if (const std::string before = ReadText(Reference(file)); !before.empty() && before == ReadText(now)) {
    std::filesystem::remove(now);
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "the screen does not look as " << Reference(file) << "; it looks as " << now;
}

testing::AssertionResult LooksAsBefore(const host::TextConsole& console, const std::string& name) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::u16string& row : console.Rows()) text += Utf8(row) + '\n';
  text += '\n';
  for (UINTN row = 0; row < console.Rows().size(); ++row) {
    for (UINTN column = 0; column < console.Rows()[row].size(); ++column) {
      const UINT8 attribute = console.AttributeAt(column, row);
      // The high half comes first, so attribute 0x1F is written as "1F".
      text += {kDigits[attribute >> 4], kDigits[attribute & 0xF]};
    }
    text += '\n';
  }
  const std::string file = name + ".txt";
  // The text holds at least the blank line between characters and attributes, so a missing
  // reference can't equal it.
  if (ReadText(Reference(file)) == text) return testing::AssertionSuccess();
  const std::string now = LeftBeside(file);
  std::ofstream(now, std::ios::binary) << text;
  return testing::AssertionFailure() << "the console does not look as " << Reference(file) << "; it looks as " << now;
}
