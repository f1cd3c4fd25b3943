// The DATE and TIME questions.
#pragma once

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

  EFI_STATUS SetFocus(bool focus) override;
  EFI_STATUS Handle(TUI_ACTION& action, Manner manner);

 protected:
  struct Field {
    UINT16 Lowest;
    UINT16 Highest;
    UINTN Digits;
  };
  static constexpr size_t kFieldCount = 3;
  using Numbers = std::array<UINT16, kFieldCount>;

  virtual Field Describe(size_t field) const = 0;
  virtual Numbers Split(const EFI_TIME& time) const = 0;
  virtual void Join(const Numbers& numbers, EFI_TIME& time) const = 0;
  // Writes a stepped value. It may adjust it first; false when it was refused.
  virtual bool WriteStepped(EFI_TIME& time, bool /*up*/) const { return Write(time); }

  bool Write(const EFI_TIME& time) const;
  // Zeroes when it cannot be read.
  EFI_TIME Read() const;
  // "[", the lead, the numbers with the separator between them, and "]".
  void PaintFields(const EFI_TIME& time, std::u16string_view lead, std::u16string_view separator) const;

 private:
  EFI_STATUS OnKey(const TUI_ACTION& action, Manner manner);
  std::u16string FieldText(const EFI_TIME& time, size_t field) const;
  void SetCurrentField(EFI_TIME& time, UINT16 value) const;
  void TypeDigit(CHAR16 digit);
  void Step(bool up);
  void Commit();

  size_t mField = 0;
  std::u16string mDigits;
};

class TUI_TIME_CONTROL : public TUI_CLOCK_CONTROL {
 public:
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(TUI_ACTION& action) override;

 private:
  void Paint() override;
  Field Describe(size_t field) const override;
  Numbers Split(const EFI_TIME& time) const override { return {time.Hour, time.Minute, time.Second}; }
  void Join(const Numbers& numbers, EFI_TIME& time) const override;

  EFI_TIME mShown{};  // it stands still during an entry
};

class TUI_DATE_CONTROL : public TUI_CLOCK_CONTROL {
 public:
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(TUI_ACTION& action) override;

 private:
  void Paint() override;
  Field Describe(size_t field) const override;
  Numbers Split(const EFI_TIME& date) const override { return {date.Month, date.Day, date.Year}; }
  void Join(const Numbers& numbers, EFI_TIME& date) const override;
  bool WriteStepped(EFI_TIME& date, bool up) const override;
};

extern TUI_METHOD_TABLE<TUI_TIME_CONTROL> gTuiTimeControlClass;
extern TUI_METHOD_TABLE<TUI_DATE_CONTROL> gTuiDateControlClass;
