#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "platform/uefi/hii.h"

extern EFI_HII_FONT_PROTOCOL* gHiiFont;
extern EFI_HII_DATABASE_PROTOCOL* gHiiDatabase;
extern EFI_HII_STRING_PROTOCOL* gHiiString;
extern EFI_HII_CONFIG_ROUTING_PROTOCOL* gHiiConfigRouting;

EFI_STATUS HiiLocateProtocols();
// Null when the firmware has neither version of the protocol.
EFI_UNICODE_COLLATION_PROTOCOL* UnicodeCollationLocate();

// The driver's own package list. Wherever a list is asked for, a handle of all ones means this one.
extern EFI_HII_HANDLE gSetupHiiHandle;

inline constexpr EFI_STRING_ID kNoString = 0xFFFF;

struct LANGUAGE_RECORD {
  std::string Code;
  std::u16string Name;       // In the language itself, once LanguageReadNames has read it.
  EFI_STRING_ID NameId = 0;  // The same text in every language of the driver's package list, once it is added.
};

extern std::vector<LANGUAGE_RECORD> gLanguageList;

// Lists the platform's languages. Calls after the first change nothing unless the platform's list changed.
void LanguageInitList();
// Reads the names that the list lacks. Only setup's choice of language and other drivers show them, and reading a text
// in each language costs a boot several milliseconds.
void LanguageReadNames();
// Adds the names that lack their string. Only another driver reads them: adding a text in every language costs about
// as much as a boot's whole logo step, so it waits for the first one that asks.
void LanguageAddNameStrings();

// The language in which texts are read. While it is empty, the next read takes it from "PlatformLang".
extern std::string gStringLanguage;

// The text in the given language, else the current one, else English. Empty when no language has it.
std::u16string GetHiiString(EFI_HII_HANDLE list, EFI_STRING_ID id, std::string_view language = {});
std::u16string GetHiiString(EFI_STRING_ID id);

// The same, for callers that must tell a missing string from an empty one.
std::optional<std::u16string> HiiReadStringCurrentLanguage(EFI_HII_HANDLE list, EFI_STRING_ID id);

// The languages of the package list, as "en-US;fr-FR".
std::string HiiSupportedLanguages(EFI_HII_HANDLE list);

// These return the string's id, or kNoString after a failure. An id of 0 adds a new string.
EFI_STRING_ID HiiSetStringForLanguage(EFI_HII_HANDLE list, EFI_STRING_ID id, std::string_view language,
                                      std::u16string_view text);
// The same, for a caller that writes in many languages and has read the list's own once (HiiSupportedLanguages).
EFI_STRING_ID HiiSetStringForLanguage(EFI_HII_HANDLE list, EFI_STRING_ID id, std::string_view language,
                                      std::u16string_view text, std::string_view supported);
EFI_STRING_ID HiiSetStringAllLanguages(EFI_HII_HANDLE list, EFI_STRING_ID id, std::u16string_view text);
EFI_STRING_ID HiiNewStringAllLanguages(EFI_HII_HANDLE list, std::u16string_view text);
// For a text that reads the same in every language, such as a drive's model. It is added in English, where every read
// of the engine ends, and in the other languages only once another driver asks for the list of them: adding a text in
// every language costs a boot several milliseconds. An id of 0 adds a new string.
EFI_STRING_ID HiiSetStringEveryLanguageLater(EFI_HII_HANDLE list, EFI_STRING_ID id, std::u16string_view text);
EFI_STRING_ID HiiNewStringEveryLanguageLater(EFI_HII_HANDLE list, std::u16string_view text);
// Adds those texts in every language of gLanguageList.
void HiiAddLaterStrings();
