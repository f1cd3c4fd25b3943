#include "engine/text/application/sign_on.h"

#include <gtest/gtest.h>

#include "engine/core/hii_strings.h"
#include "resources/strings.h"
#include "tests/support/text_machine.h"

TEST(SignOn, EveryLanguageShowsTheVersionAndYearHoweverOftenItRuns) {
  TextMachine machine;
  machine.OpenBlankScreen();
  SignOnStringsUpdate();
  SignOnStringsUpdate();
  ASSERT_GT(gLanguageList.size(), 1u);
  for (const LANGUAGE_RECORD& language : gLanguageList) {
    const std::u16string version = GetHiiString(gSetupHiiHandle, kStrVersionLine, language.Code);
    EXPECT_NE(version.find(u"1.00.0000"), version.npos) << language.Code;
    EXPECT_NE(version.find(u"2018"), version.npos) << language.Code;
    EXPECT_NE(GetHiiString(gSetupHiiHandle, kStrSetupTitle, language.Code).find(u"2018"), version.npos);
  }
}
