#include "engine/text/application/sign_on.h"

#include "engine/core/hii_strings.h"
#include "resources/strings.h"

namespace {

constexpr UINTN kMajorVersion = 1;
constexpr UINTN kMinorVersion = 0;
constexpr UINTN kBuildNumber = 0;
// The strings print it with "%04x".
constexpr UINTN kBuildYear = 0x2018;

template <typename... Numbers>
bool FillIn(UINT16 stringId, std::string_view language, std::string_view supported, Numbers... numbers) {
  const std::u16string format = GetHiiString(gSetupHiiHandle, stringId, language);
  if (format.empty()) return false;
  HiiSetStringForLanguage(gSetupHiiHandle, stringId, language, FormatWideString(format, numbers...), supported);
  return true;
}

}  // namespace

void SignOnStringsUpdate() {
  // Read once: rewriting texts leaves the list in the languages that it has.
  const std::string supported = HiiSupportedLanguages(gSetupHiiHandle);
  for (const LANGUAGE_RECORD& language : gLanguageList) {
    if (!FillIn(kStrVersionLine, language.Code, supported, kMajorVersion, kMinorVersion, kBuildNumber, kBuildYear)) {
      return;
    }
    if (!FillIn(kStrSetupTitle, language.Code, supported, kBuildYear)) return;
  }
}
