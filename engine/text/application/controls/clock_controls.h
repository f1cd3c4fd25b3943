// The DATE and TIME questions.
#pragma once

#include <array>

#include "engine/text/application/controls/form_control.h"
#include "platform/uefi/services.h"

// Three numbers, of which one is current. Typed digits enter it from the right and are written when the user moves on;
// "+" and "-" write at once. PopupOpen marks an entry in progress.
class TUI_CLOCK_CONTROL : public TUI_FORM_CONTROL {
 public:
  // How keys and double clicks are taken.
  struct Manner {
    bool WholeRowIsClickable = false;
    bool WritesTypedDigits = true;
  };
  // The Draw and HandleAction of a class, which the board's hook may replace.
  using Methods = TUI_METHOD_TABLE<TUI_CLOCK_CONTROL>;

  EFI_STATUS Draw() override { return mMethods.Draw(*this); }
  EFI_STATUS HandleAction(TUI_ACTION& action) override;
  EFI_STATUS SetFocus(bool focus) override;
  EFI_STATUS Handle(TUI_ACTION& action, Manner manner);

  struct Field {
    UINT16 Lowest;
    UINT16 Highest;
    UINTN Digits;
    UINT16 (*Get)(const EFI_TIME& time);
    void (*Set)(EFI_TIME& time, UINT16 value);
  };
  using Fields = std::array<Field, 3>;

 protected:
  TUI_CLOCK_CONTROL(const Methods& methods, const Fields& fields) : mMethods(methods), mFields(fields) {}

  // Writes a stepped value. It may adjust it first; false when it was refused.
  virtual bool WriteStepped(EFI_TIME& time, bool /*up*/) const { return Write(time); }

  bool Write(const EFI_TIME& time) const;
  // Zeroes when it cannot be read.
  EFI_TIME Read() const;
  // "[", the lead, the numbers with the separator between them, and "]".
  void PaintFields(const EFI_TIME& time, std::u16string_view lead, std::u16string_view separator) const;

  EFI_TIME mShown{};  // as read at the last action

 private:
  EFI_STATUS OnKey(const TUI_ACTION& action, Manner manner);
  std::u16string FieldText(const EFI_TIME& time, size_t field) const;
  void TypeDigit(CHAR16 digit);
  void Step(bool up);
  void Commit();

  const Methods& mMethods;
  const Fields& mFields;
  size_t mField = 0;
  std::u16string mDigits;
};

class TUI_TIME_CONTROL : public TUI_CLOCK_CONTROL {
 public:
  TUI_TIME_CONTROL();

 private:
  // The time stands still during an entry.
  void Paint() override;
};

class TUI_DATE_CONTROL : public TUI_CLOCK_CONTROL {
 public:
  TUI_DATE_CONTROL();

 private:
  void Paint() override;
  bool WriteStepped(EFI_TIME& date, bool up) const override;
};

extern TUI_CLOCK_CONTROL::Methods gTuiTimeControlClass;
extern TUI_CLOCK_CONTROL::Methods gTuiDateControlClass;
