/*
 * Reads and edits the strings in the database's package lists on behalf of
 * EFI_HII_STRING_PROTOCOL. Calls look their list up by handle and work on the language tables in
 * place, so the service has no strings of its own to keep in step. New gives an id to all
 * languages of a list at once, while Set changes one language only. Results leave through HandOut,
 * which fills the caller's buffer or says how large it must be.
 */
#include "host/hii/string_service.h"

#include <algorithm>

namespace host {
namespace {

// The pointer leads into the vector of languages, so it is good only until a language is added.
// New therefore just tests it and keeps no copy.
HiiLanguage* FindLanguage(HiiPackageList& list, std::string_view code) {
  const auto found = std::ranges::find(list.Languages, code, &HiiLanguage::Code);
  return found != list.Languages.end() ? &*found : nullptr;
}

template <typename Char>
Bytes WithTerminator(const std::basic_string<Char>& text) {
  // The result is a view, so the text must outlive its use. The terminator counts: u"ab" gives 6
  // bytes.
  return ElementBytes(std::span(text.c_str(), text.size() + 1));
}

}  // namespace

HiiStringService::HiiStringService(HiiDatabase& database)
    : EFI_HII_STRING_PROTOCOL{New, Get, Set, Languages, nullptr}, mDatabase(database) {}

HiiPackageList* HiiStringService::Find(This protocol, EFI_HII_HANDLE handle) {
  return static_cast<HiiStringService*>(protocol)->mDatabase.Find(handle);
}

// The new id is taken in every language; in the others its text is empty.
EFI_STATUS EFIAPI HiiStringService::New(This protocol, EFI_HII_HANDLE handle, EFI_STRING_ID* id, const CHAR8* code,
                                        const CHAR16* languageName, const CHAR16* text, const void*) {
  if (handle == nullptr || id == nullptr || code == nullptr || text == nullptr) return EFI_INVALID_PARAMETER;
  HiiPackageList* list = Find(protocol, handle);
  if (list == nullptr) return EFI_NOT_FOUND;
  if (FindLanguage(*list, code) == nullptr) {
    // A name is needed only for a language that the list lacks, and its absence is noticed before
    // anything is changed.
    if (languageName == nullptr) return EFI_INVALID_PARAMETER;
    // The new language starts with nothing but its own name. Ids that other languages already have
    // are not filled in, so Get reports EFI_INVALID_LANGUAGE for them here.
    list->Languages.push_back({code, {{tools::kLanguageNameId, languageName}}});
  }
  // The highest id of any language counts, so the new one overwrites no string: last ids of 5 and
  // 9 make it 10 in both. There is at least one language by now, so the result can be
  // dereferenced.
  const EFI_STRING_ID last = std::ranges::max_element(list->Languages, {}, &HiiLanguage::LastId)->LastId();
  // One more would wrap round to 0, which is no valid id.
  if (last == UINT16_MAX) return EFI_OUT_OF_RESOURCES;
  *id = last + 1;
  for (HiiLanguage& language : list->Languages) language.Strings[*id] = language.Code == code ? text : u"";
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HiiStringService::Get(This protocol, const CHAR8* code, EFI_HII_HANDLE handle, EFI_STRING_ID id,
                                        CHAR16* text, UINTN* size, void** font) {
  if (handle == nullptr || id == 0 || code == nullptr) return EFI_INVALID_PARAMETER;
  HiiPackageList* list = Find(protocol, handle);
  if (list == nullptr) return EFI_NOT_FOUND;
  // Strings carry no font of their own here, and null tells the caller so.
  if (font != nullptr) *font = nullptr;
  const auto hasString = [id](const HiiLanguage& language) { return language.Strings.contains(id); };
  if (const HiiLanguage* language = FindLanguage(*list, code); language != nullptr && hasString(*language)) {
    return HandOut(WithTerminator(language->Strings.at(id)), text, size);
  }
  // Tells an id that exists only in other languages from one that the list doesn't have at all.
  return std::ranges::any_of(list->Languages, hasString) ? EFI_INVALID_LANGUAGE : EFI_NOT_FOUND;
}

// An id that the package skips may be set; one beyond its last may not.
EFI_STATUS EFIAPI HiiStringService::Set(This protocol, EFI_HII_HANDLE handle, EFI_STRING_ID id, const CHAR8* code,
                                        const CHAR16* text, const void*) {
  if (handle == nullptr || id == 0 || code == nullptr || text == nullptr) return EFI_INVALID_PARAMETER;
  HiiPackageList* list = Find(protocol, handle);
  HiiLanguage* language = list != nullptr ? FindLanguage(*list, code) : nullptr;
  // With ids 1, 2 and 5 in the table, 3 may be set and 6 may not.
  if (language == nullptr || id > language->LastId()) return EFI_NOT_FOUND;
  // The index operator adds the entry when the id was skipped.
  language->Strings[id] = text;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI HiiStringService::Languages(This protocol, EFI_HII_HANDLE handle, CHAR8* languages, UINTN* size) {
  if (handle == nullptr) return EFI_INVALID_PARAMETER;
  const HiiPackageList* list = Find(protocol, handle);
  if (list == nullptr || list->Languages.empty()) return EFI_NOT_FOUND;
  std::string codes;
  // The separator goes before each code but the first, as in "en-US;fr-FR", which takes 12 bytes
  // with its terminator.
  for (const HiiLanguage& language : list->Languages) codes += (codes.empty() ? "" : ";") + language.Code;
  return HandOut(WithTerminator(codes), languages, size);
}

}  // namespace host
