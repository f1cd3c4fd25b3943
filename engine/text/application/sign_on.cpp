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
bool FillIn(UINT16 stringId, std::string_view language, Numbers... numbers) {
  const std::u16string format = GetHiiString(gSetupHiiHandle, stringId, language);
  if (format.empty()) return false;
  HiiSetStringForLanguage(gSetupHiiHandle, stringId, language, FormatWideString(format, numbers...));
  return true;
}

}  // namespace

void SignOnStringsUpdate() {
  for (const LANGUAGE_RECORD& language : gLanguageList) {
    if (!FillIn(kStrVersionLine, language.Code, kMajorVersion, kMinorVersion, kBuildNumber, kBuildYear)) return;
    if (!FillIn(kStrSetupTitle, language.Code, kBuildYear)) return;
  }
}
