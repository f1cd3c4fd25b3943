#include "engine/text/application/sign_on.h"

#include "engine/core/hii_strings.h"
#include "resources/strings.h"

namespace {

constexpr UINTN kMajorVersion = 1;
constexpr UINTN kMinorVersion = 0;
constexpr UINTN kBuildNumber = 0;
// The strings print it with "%04x".
constexpr UINTN kBuildYear = 0x2018;

}  // namespace

void SignOnStringsUpdate() {
  HiiFillInBeforeRead(kStrVersionLine, [](std::u16string_view format) {
    return FormatWideString(format, kMajorVersion, kMinorVersion, kBuildNumber, kBuildYear);
  });
  HiiFillInBeforeRead(kStrSetupTitle, [](std::u16string_view format) { return FormatWideString(format, kBuildYear); });
}
