#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "engine/core/variables/board_setup.h"
#include "tests/support/machine.h"

// The engine's variable with these passwords, encoded as a factory tool would.
SETUP_PASSWORD_DATA PasswordData(std::u16string_view user, std::u16string_view administrator,
                                 LogoMode logo = LogoMode::Off);

// A machine whose console is 100 x 31, for tests of what the text screen shows.
class TextMachine : public Machine {
 public:
  TextMachine();

  void StorePasswords(const SETUP_PASSWORD_DATA& data);

  // Loads the driver and leaves the keyboard and a blank text screen to the test.
  void OpenBlankScreen();

  // Types the text and Enter.
  void Answer(std::u16string_view text);

  std::u16string TextAt(UINTN column, UINTN row, UINTN length) {
    return Console().Rows().at(row).substr(column, length);
  }
  UINT8 AttributeAt(UINTN column, UINTN row) { return Console().AttributeAt(column, row); }
  bool Reported(UINT32 statusCode);

  // Notes the name in Announced whenever the GUID is announced.
  void Watch(const EFI_GUID& guid, std::string name);
  std::vector<std::string> Announced;

 private:
  std::vector<Event> mWatches;
};

// A new string of the engine's package list.
UINT16 AddString(std::u16string_view text);
