#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/upper_layers.h"
#include "tests/support/forms_driver.h"
#include "tests/support/machine.h"

// The board with the setup driver loaded, and an add-in card. Message boxes are noted and answered at once.
class FormsTest : public testing::Test {
 protected:
  FormsTest() { Messages().clear(); }

  void Open() {
    ASSERT_EQ(machine.LoadDriver(), EFI_SUCCESS);
    gPostUi.ShowMessageBox = NoteMessage;
    gPostUi.ShowInfoBox = NoteInfo;
    OpenSetupEngine();
  }
  void Open(const tools::FormSet& formSet) {
    card.Publish(formSet);
    Open();
    card.Actions.clear();
  }

  // Each is "title: text".
  static std::vector<std::u16string>& Messages() {
    static std::vector<std::u16string> messages;
    return messages;
  }

  FormsDriver card;
  Machine machine;

 private:
  static EFI_STATUS EFIAPI NoteInfo(const CHAR16* title, const CHAR16* text, UINTN, EFI_EVENT*) {
    Messages().push_back(title + std::u16string(u": ") + text);
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI NoteMessage(const CHAR16* title, const CHAR16* text, MessageBoxType, UINT8*) {
    return NoteInfo(title, text, 0, nullptr);
  }
};

inline tools::Field Byte(size_t offset) { return kTestStore.At(offset, 1); }
