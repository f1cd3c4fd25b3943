/*
 * Prepares a machine for tests of text prompts and plays the person at its keyboard. The
 * constructor stores a record without passwords; a test can replace it before OpenBlankScreen
 * loads the driver.
 */
#include "tests/support/text_machine.h"

#include <algorithm>

#include "engine/boot/boot_flow.h"
#include "engine/core/hii_strings.h"
#include "engine/text/screen/screen.h"
#include "settings.h"

SETUP_PASSWORD_DATA PasswordData(std::u16string_view user, std::u16string_view administrator, LogoMode logo) {
  // Each character is XORed with its position, counted from one, times the constant. For "ab" the
  // third element is 0 ^ 3 * kPasswordEncodingConstant, so the padding of a set password is
  // encoded too, while an empty password stays all zeros. Characters from kPasswordLength on are
  // dropped.
  const auto encode = [](std::u16string_view text, size_t index) -> CHAR16 {
    if (text.empty()) return 0;
    return (index < text.size() ? text[index] : 0) ^ static_cast<UINT16>((index + 1) * kPasswordEncodingConstant);
  };
  SETUP_PASSWORD_DATA data{};
  for (size_t index = 0; index < kPasswordLength; ++index) {
    data.UserPassword[index] = encode(user, index);
    data.AdministratorPassword[index] = encode(administrator, index);
  }
  data.Logo = logo;
  return data;
}

TextMachine::TextMachine() {
  constexpr UINTN kLargeMode = 2;
  Ignore(Console().SetMode(&Console(), kLargeMode));
  StorePasswords({});
}

void TextMachine::StorePasswords(const SETUP_PASSWORD_DATA& data) {
  Variables().Set(kPasswordDataName, kPasswordDataGuid, BytesOf(data), kStoredBoot);
}

void TextMachine::OpenBlankScreen() {
  host::Require(LoadDriver() == EFI_SUCCESS, "the driver loads");
  gPostHotKeyTimer.Close();
  gBootPhase = BootPhase::Waiting;
  ScreenClear();
  ScreenFlush();
}

void TextMachine::Answer(std::u16string_view text) {
  Type(text);
  Press(Key::Enter);
}

bool TextMachine::Reported(UINT32 statusCode) { return std::ranges::count(Firmware().StatusCodes, statusCode) != 0; }

void TextMachine::Watch(const EFI_GUID& guid, std::string name) {
  // Above callback level, at which the prompts themselves run.
  Event& watch = mWatches.emplace_back();
  // The name is captured by copy because the callback runs after Watch has returned. It also holds
  // this, so the object must stay where it is.
  Ignore(watch.Create([this, name] { Announced.push_back(name); }, TPL_NOTIFY));
  void* registration = nullptr;
  Ignore(gBootServices->RegisterProtocolNotify(&guid, watch.Get(), &registration));
}

UINT16 AddString(std::u16string_view text) { return HiiNewStringAllLanguages(gSetupHiiHandle, text); }
