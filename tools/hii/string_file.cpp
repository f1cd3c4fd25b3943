#include "tools/hii/string_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>

namespace tools {
namespace {

// Takes one line apart from left to right.
class Line {
 public:
  Line(std::string_view text, std::string place, Errors& errors)
      : mRest(text), mPlace(std::move(place)), mErrors(errors) {}

  void Complain(const std::string& message) const { mErrors.push_back(mPlace + ": " + message); }

  bool AtEnd() {
    SkipBlanks();
    return mRest.empty() || mRest.front() == '#';
  }

  bool Take(char c) {
    SkipBlanks();
    if (!mRest.starts_with(c)) return false;
    mRest.remove_prefix(1);
    return true;
  }

  std::string Name() {
    SkipBlanks();
    const auto end = std::ranges::find_if_not(mRest, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    std::string name(mRest.begin(), end);
    mRest.remove_prefix(name.size());
    return name;
  }

  std::optional<UINT16> Number() {
    const std::string digits = Name();
    return digits.starts_with("0x") ? Parse(std::string_view(digits).substr(2), 16) : Parse(digits, 10);
  }

  std::optional<std::u16string> Quoted() {
    if (!Take('"')) return std::nullopt;
    std::u16string text;
    while (!mRest.empty()) {
      const UINT8 byte = Next();
      if (byte == '"') return text;
      const auto c = byte == '\\' ? Escape() : Utf8(byte);
      if (!c || *c == 0) return std::nullopt;
      text += *c;
    }
    return std::nullopt;
  }

 private:
  static std::optional<UINT16> Parse(std::string_view digits, int base) {
    UINT16 value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, base);
    if (error != std::errc() || end != digits.end()) return std::nullopt;
    return value;
  }

  void SkipBlanks() { mRest.remove_prefix(std::min(mRest.find_first_not_of(" \t\r"), mRest.size())); }

  UINT8 Next() {
    if (mRest.empty()) return 0;
    const auto byte = static_cast<UINT8>(mRest.front());
    mRest.remove_prefix(1);
    return byte;
  }

  std::optional<CHAR16> Escape() {
    switch (Next()) {
      case 'n': return u'\n';
      case 'r': return u'\r';
      case 't': return u'\t';
      case '"': return u'"';
      case '\\': return u'\\';
      case 'x': {
        std::string digits;
        while (digits.size() < 4) digits += static_cast<char>(Next());
        return Parse(digits, 16);
      }
      default: return std::nullopt;
    }
  }

  // Characters beyond UCS-2 are refused along with malformed ones.
  std::optional<CHAR16> Utf8(UINT8 lead) {
    if (lead < 0x80) return lead;
    if (lead < 0xC2 || lead > 0xEF) return std::nullopt;
    int following = lead < 0xE0 ? 1 : 2;
    unsigned c = lead & (0x3Fu >> following);
    for (; following > 0; --following) {
      const UINT8 byte = Next();
      if ((byte & 0xC0) != 0x80) return std::nullopt;
      c = c << 6 | (byte & 0x3Fu);
    }
    return static_cast<CHAR16>(c);
  }

  std::string_view mRest;
  std::string mPlace;
  Errors& mErrors;
};

void ForEachLine(const SourceFile& file, Errors& errors, const std::function<void(Line&)>& read) {
  std::string_view rest = file.Text;
  for (int number = 1; !rest.empty(); ++number) {
    const size_t length = std::min(rest.find('\n'), rest.size());
    Line line(rest.substr(0, length), file.Name + ":" + std::to_string(number), errors);
    if (!line.AtEnd()) read(line);
    rest.remove_prefix(std::min(length + 1, rest.size()));
  }
}

constexpr std::u16string_view kModifiers = u"0123456789-+.*lL";
constexpr std::u16string_view kConversions = u"acdfgiprsSuxX";

// The conversion letters of a format, in order. A percent sign that starts no conversion is plain text.
std::u16string Placeholders(std::u16string_view text) {
  std::u16string letters;
  for (size_t at = text.find(u'%'); at != text.npos; at = text.find(u'%', at + 1)) {
    at = text.find_first_not_of(kModifiers, at + 1);
    if (at == text.npos) break;
    if (kConversions.find(text[at]) != text.npos) letters += text[at];
  }
  return letters;
}

bool KeepsPlaceholders(const Line& line, std::u16string_view english, std::u16string_view translation) {
  if (Placeholders(english) == Placeholders(translation)) return true;
  line.Complain("the placeholders differ from the English text's");
  return false;
}

}  // namespace

bool WantsTranslating(std::u16string_view text) {
  bool letter = false;
  bool number = false;
  bool word = false;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == u'%') {
      const size_t conversion = text.find_first_not_of(kModifiers, at + 1);
      if (conversion != text.npos && kConversions.find(text[conversion]) != text.npos) {
        number = true;
        at = conversion;
        continue;
      }
    }
    const CHAR16 c = text[at];
    letter |= c >= 0x80 || std::isalpha(c);
    number |= std::isdigit(c) != 0;
    word |= at > 0 && std::islower(c) && std::islower(text[at - 1]);
  }
  return letter && (word || !number);
}

StringCatalog::StringCatalog(const SourceFile& english, Errors& errors) {
  UINT16 nextUnpinned = kFirstUnpinnedId;
  ForEachLine(english, errors, [&](Line& line) {
    const std::string name = line.Name();
    const bool pinned = line.Take('=');
    const auto id = pinned ? line.Number() : nextUnpinned++;
    const auto text = line.Quoted();
    if (name.empty() || !id || !text || !line.AtEnd()) return line.Complain("expected kStrName [= id] \"Text\"");
    if (pinned && (*id == 0 || *id >= kFirstUnpinnedId)) return line.Complain("a pinned id lies between 1 and 1999");
    if (!mIds.emplace(name, *id).second) return line.Complain(name + " is defined twice");
    if (mEnglish.emplace(*id, *text).first->second != *text) {
      line.Complain("id " + std::to_string(*id) + " already has another text");
    }
  });
}

StringTable StringCatalog::Translate(const SourceFile& translation, Errors& errors) const {
  StringTable strings;
  ForEachLine(translation, errors, [&](Line& line) {
    const std::string name = line.Name();
    const auto text = line.Quoted();
    if (!text || !line.AtEnd()) return line.Complain("expected kStrName \"Text\"");
    const auto known = mIds.find(name);
    if (known == mIds.end()) return line.Complain(name + " has no English text");
    if (!KeepsPlaceholders(line, mEnglish.at(known->second), *text)) return;
    if (strings.emplace(known->second, *text).first->second != *text) {
      line.Complain(name + " already has another translation");
    }
  });
  strings.insert(mEnglish.begin(), mEnglish.end());
  return strings;
}

std::vector<std::string> StringCatalog::Untranslated(const SourceFile& translation) const {
  std::set<std::string> translated;
  Errors ignored;
  ForEachLine(translation, ignored, [&](Line& line) { translated.insert(line.Name()); });
  std::vector<std::string> missing;
  for (const auto& [name, id] : mIds) {
    if (WantsTranslating(mEnglish.at(id)) && !translated.contains(name)) missing.push_back(name);
  }
  return missing;
}

std::string StringCatalog::Header() const {
  std::string header = "// Generated from the English strings. Do not edit.\n#pragma once\n\n";
  header += "#include \"platform/uefi/types.h\"\n\n";
  for (const auto& [name, id] : mIds) header += "inline constexpr UINT16 " + name + " = " + std::to_string(id) + ";\n";
  return header;
}

Phrasebook ReadPhrasebook(const SourceFile& file, Errors& errors) {
  Phrasebook phrases;
  ForEachLine(file, errors, [&](Line& line) {
    const auto english = line.Quoted();
    const auto translation = line.Quoted();
    if (!english || !translation || !line.AtEnd()) return line.Complain("expected \"English\" \"Translation\"");
    if (!KeepsPlaceholders(line, *english, *translation)) return;
    if (!phrases.emplace(*english, *translation).second) line.Complain("this text is translated twice");
  });
  return phrases;
}

}  // namespace tools
