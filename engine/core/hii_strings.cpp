#include "engine/core/hii_strings.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/text.h"
#include "base/variables.h"
#include "engine/core/variables/field_log.h"

EFI_HII_FONT_PROTOCOL* gHiiFont;
EFI_HII_DATABASE_PROTOCOL* gHiiDatabase;
EFI_HII_STRING_PROTOCOL* gHiiString;
EFI_HII_CONFIG_ROUTING_PROTOCOL* gHiiConfigRouting;
EFI_HII_HANDLE gSetupHiiHandle;
std::vector<LANGUAGE_RECORD> gLanguageList;
std::string gStringLanguage;

namespace {

constexpr std::string_view kDefaultLanguage = "en-US";
constexpr EFI_STRING_ID kLanguageNameId = 1;

struct LATER_STRING {
  EFI_HII_HANDLE List;
  EFI_STRING_ID Id;
  std::u16string Text;
};

// Each is there in English and in this language so far. In the others its id holds an empty text.
std::vector<LATER_STRING> gLaterStrings;
std::string gLaterLanguage;

// Before one of them is read in a language that it still lacks.
void AddLaterStringsFor(EFI_HII_HANDLE list, EFI_STRING_ID id, std::string_view language) {
  if (language == kDefaultLanguage || language == gLaterLanguage) return;
  const auto isRead = [&](const LATER_STRING& later) { return later.List == list && later.Id == id; };
  if (std::ranges::any_of(gLaterStrings, isRead)) HiiAddLaterStrings();
}

EFI_HII_HANDLE Resolve(EFI_HII_HANDLE list) { return reinterpret_cast<INTN>(list) == -1 ? gSetupHiiHandle : list; }

bool StringServiceReady() { return gHiiString != nullptr || !EFI_ERROR(HiiLocateProtocols()); }

std::string ReadAsciiVariable(const CHAR16* name) { return AsciiTextIn(ReadVariableToPool(name, EFI_GLOBAL_VARIABLE)); }

std::optional<std::u16string> ReadInLanguage(EFI_HII_HANDLE list, EFI_STRING_ID id, const std::string& language) {
  constexpr UINTN kUsualLength = 128;
  CHAR16 usual[kUsualLength];
  UINTN size = sizeof(usual);
  AddLaterStringsFor(list, id, language);
  const auto read = [&](UINTN* room, void* to) {
    return gHiiString->GetString(gHiiString, language.c_str(), list, id, static_cast<CHAR16*>(to), room, nullptr);
  };
  const EFI_STATUS status = read(&size, usual);
  if (!EFI_ERROR(status)) return usual;
  PoolBuffer longer;
  if (status != EFI_BUFFER_TOO_SMALL || EFI_ERROR(ReadSized(longer, read))) return std::nullopt;
  return WideTextIn(longer);
}

std::optional<std::u16string> ReadWithFallback(EFI_HII_HANDLE list, EFI_STRING_ID id, std::string_view preferred) {
  if (!StringServiceReady() || id == 0) return std::nullopt;
  if (gStringLanguage.empty()) gStringLanguage = ReadAsciiVariable(u"PlatformLang");
  for (const std::string_view language : {preferred, std::string_view(gStringLanguage), kDefaultLanguage}) {
    if (language.empty()) continue;
    if (auto text = ReadInLanguage(Resolve(list), id, std::string(language))) return text;
  }
  return std::nullopt;
}

std::string SupportedLanguages(EFI_HII_HANDLE list) {
  PoolBuffer languages;
  if (!StringServiceReady()) return {};
  Ignore(ReadSized(languages, [list](UINTN* size, void* to) {
    return gHiiString->GetLanguages(gHiiString, Resolve(list), static_cast<CHAR8*>(to), size);
  }));
  return AsciiTextIn(languages);
}

// RFC 4647 look-up: "de-CH" is served by "de-CH", else by "de" or a variant of it.
std::string BestLanguage(std::string_view supported, std::string_view wanted) {
  while (!wanted.empty()) {
    for (const std::string_view candidate : Split(supported, ';')) {
      if (candidate.starts_with(wanted)) return std::string(candidate);
    }
    const UINTN dash = wanted.rfind('-');
    wanted = wanted.substr(0, dash != wanted.npos ? dash : 0);
  }
  return {};
}

EFI_STRING_ID Store(EFI_HII_HANDLE list, EFI_STRING_ID id, const std::string& language, std::u16string_view text) {
  if (language.empty()) return kNoString;
  // The text may be a password on its way to a driver's callback.
  std::u16string terminated(text);
  const EFI_STATUS status =
      id != 0 ? gHiiString->SetString(gHiiString, Resolve(list), id, language.c_str(), terminated.c_str(), nullptr)
              : gHiiString->NewString(gHiiString, Resolve(list), &id, language.c_str(), nullptr, terminated.c_str(),
                                      nullptr);
  Wipe(terminated);
  // A prompt or a condition's string may be this one.
  VarCacheNoteAnyChange();
  return EFI_ERROR(status) ? kNoString : id;
}

}  // namespace

EFI_STATUS HiiLocateProtocols() {
  gHiiFont = LocateProtocol<EFI_HII_FONT_PROTOCOL>();
  gHiiDatabase = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  gHiiString = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  if (gHiiConfigRouting == nullptr) gHiiConfigRouting = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  return gHiiFont && gHiiDatabase && gHiiString && gHiiConfigRouting ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_UNICODE_COLLATION_PROTOCOL* UnicodeCollationLocate() {
  using Collation = EFI_UNICODE_COLLATION_PROTOCOL;
  auto* collation = LocateProtocol<Collation>();
  return collation != nullptr ? collation : LocateProtocol<Collation>(Collation::kOlderGuid);
}

void LanguageInitList() {
  std::string listed = ReadAsciiVariable(u"PlatformLangCodes");
  if (Split(listed, ';').empty()) listed = ReadAsciiVariable(u"PlatformLang");
  if (Split(listed, ';').empty()) listed = kDefaultLanguage;
  const auto codes = Split(listed, ';');
  if (std::ranges::equal(codes, gLanguageList, {}, {}, &LANGUAGE_RECORD::Code)) return;

  gLanguageList.clear();
  for (const std::string_view code : codes) gLanguageList.push_back({std::string(code)});
}

void LanguageReadNames() {
  for (LANGUAGE_RECORD& language : gLanguageList) {
    if (language.Name.empty()) language.Name = GetHiiString(gSetupHiiHandle, kLanguageNameId, language.Code);
  }
}

void LanguageAddNameStrings() {
  LanguageReadNames();
  for (LANGUAGE_RECORD& language : gLanguageList) {
    if (language.NameId == 0) language.NameId = HiiNewStringAllLanguages(gSetupHiiHandle, language.Name);
  }
}

std::u16string GetHiiString(EFI_HII_HANDLE list, EFI_STRING_ID id, std::string_view language) {
  return ReadWithFallback(list, id, language).value_or(u"");
}

std::u16string GetHiiString(EFI_STRING_ID id) { return GetHiiString(gSetupHiiHandle, id); }

std::optional<std::u16string> HiiReadStringCurrentLanguage(EFI_HII_HANDLE list, EFI_STRING_ID id) {
  return ReadWithFallback(list, id, {});
}

std::string HiiSupportedLanguages(EFI_HII_HANDLE list) { return SupportedLanguages(list); }

EFI_STRING_ID HiiSetStringForLanguage(EFI_HII_HANDLE list, EFI_STRING_ID id, std::string_view language,
                                      std::u16string_view text) {
  return HiiSetStringForLanguage(list, id, language, text, SupportedLanguages(list));
}

EFI_STRING_ID HiiSetStringForLanguage(EFI_HII_HANDLE list, EFI_STRING_ID id, std::string_view language,
                                      std::u16string_view text, std::string_view supported) {
  return Store(list, id, BestLanguage(supported, language), text);
}

EFI_STRING_ID HiiSetStringAllLanguages(EFI_HII_HANDLE list, EFI_STRING_ID id, std::u16string_view text) {
  const std::string supported = SupportedLanguages(list);
  bool stored = false;
  const auto store = [&](std::string_view language) {
    const EFI_STRING_ID result = Store(list, id, BestLanguage(supported, language), text);
    if (result != kNoString) id = result, stored = true;
  };
  for (const LANGUAGE_RECORD& language : gLanguageList) store(language.Code);
  // Reads end at English, so that serves before the list is made, and a package list that has none of its languages.
  if (!stored) store(kDefaultLanguage);
  return stored ? id : kNoString;
}

EFI_STRING_ID HiiNewStringAllLanguages(EFI_HII_HANDLE list, std::u16string_view text) {
  return HiiSetStringAllLanguages(list, 0, text);
}

EFI_STRING_ID HiiSetStringEveryLanguageLater(EFI_HII_HANDLE list, EFI_STRING_ID id, std::u16string_view text) {
  if (!StringServiceReady()) return kNoString;
  if (gStringLanguage.empty()) gStringLanguage = ReadAsciiVariable(u"PlatformLang");
  if (gStringLanguage != gLaterLanguage) HiiAddLaterStrings();
  const std::string supported = SupportedLanguages(list);
  id = Store(list, id, BestLanguage(supported, kDefaultLanguage), text);
  // Reads in every language end at English, so a list in English alone has nothing to add later.
  if (supported == kDefaultLanguage) return id;
  const bool current = id != kNoString && (gStringLanguage.empty() || gStringLanguage == kDefaultLanguage ||
                                           Store(list, id, BestLanguage(supported, gStringLanguage), text) == id);
  if (!current) return HiiSetStringAllLanguages(list, id == kNoString ? 0 : id, text);
  gLaterLanguage = gStringLanguage;
  gLaterStrings.push_back({Resolve(list), id, std::u16string(text)});
  return id;
}

EFI_STRING_ID HiiNewStringEveryLanguageLater(EFI_HII_HANDLE list, std::u16string_view text) {
  return HiiSetStringEveryLanguageLater(list, 0, text);
}

void HiiAddLaterStrings() {
  for (const LATER_STRING& later : std::exchange(gLaterStrings, {})) {
    HiiSetStringAllLanguages(later.List, later.Id, later.Text);
  }
}
