#pragma once

#include "gui/toolkit/widgets/picker.h"

inline constexpr INT32 PICKER_YEAR_MIN = 1990;
inline constexpr INT32 PICKER_YEAR_MAX = 2100;

// Day, month and year. The day never lies beyond the end of the month.
class CDateWidget final : public CPickerWidget {
 public:
  explicit CDateWidget(CView* parent);

 private:
  Values Split(const EFI_TIME& time) const override { return {time.Day, time.Month, time.Year}; }
  void Store(const Values& values, EFI_TIME& time) const override;
  Limits LimitsOf(size_t column, const Values& values) const override;
  void Reconcile(Values& values) const override;
};

// Hour, minute and second.
class CTimeWidget final : public CPickerWidget {
 public:
  explicit CTimeWidget(CView* parent) : CPickerWidget(parent, u"%02d") {}

 private:
  Values Split(const EFI_TIME& time) const override { return {time.Hour, time.Minute, time.Second}; }
  void Store(const Values& values, EFI_TIME& time) const override;
  Limits LimitsOf(size_t column, const Values&) const override { return {0, column == 0 ? 23 : 59}; }
};
