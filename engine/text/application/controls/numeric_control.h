#pragma once

#include <optional>

#include "engine/text/application/controls/edit_control.h"

// A NUMERIC question: typed, or stepped with "+" and "-". Signed numbers are held sign-extended to 64 bits.
class TUI_NUMERIC_CONTROL : public TUI_EDIT_CONTROL {
 public:
  EFI_STATUS Initialize(const SETUP_CONTROL_RECORD& record) override;
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(TUI_ACTION& action) override;

 private:
  void Paint() override;
  EFI_STATUS OnInput(TUI_ACTION& action) override;

  bool IsSigned() const;
  UINT64 Extend(UINT64 stored) const;
  bool Less(UINT64 a, UINT64 b) const;
  bool InRange(UINT64 value) const { return !Less(value, mMinimum) && !Less(mMaximum, value); }
  std::u16string Format(UINT64 value) const;
  // Nothing when the text is no number of 64 bits.
  std::optional<UINT64> Parse(std::u16string_view text) const;
  // The cached value, or what stands in for one that is out of range.
  UINT64 Value() const;

  EFI_STATUS Commit();
  EFI_STATUS Step(bool up);

  UINT8 mBase = 0;  // as TextToNumber takes it
  UINT64 mMinimum = 0;
  UINT64 mMaximum = 0;
};

extern TUI_METHOD_TABLE<TUI_NUMERIC_CONTROL> gTuiNumericControlClass;
