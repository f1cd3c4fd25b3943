#include "gui/toolkit/widgets/date_time_fields.h"

#include "base/calendar.h"

namespace {

enum DateColumn { kDay, kMonth, kYear };

}  // namespace

CDateWidget::CDateWidget(CView* parent) : CPickerWidget(parent, u"%04d") { TextView().SetForegroundColor(gfx::kWhite); }

void CDateWidget::Store(const Values& values, EFI_TIME& time) const {
  time.Day = static_cast<UINT8>(values[kDay]);
  time.Month = static_cast<UINT8>(values[kMonth]);
  time.Year = static_cast<UINT16>(values[kYear]);
}

CPickerWidget::Limits CDateWidget::LimitsOf(size_t column, const Values& values) const {
  if (column == kYear) return {PICKER_YEAR_MIN, PICKER_YEAR_MAX};
  if (column == kMonth) return {1, 12};
  return {1, DaysInMonth(static_cast<UINT16>(values[kYear]), static_cast<UINT8>(values[kMonth]))};
}

void CDateWidget::Reconcile(Values& values) const {
  values[kDay] = std::clamp(values[kDay], 1, LimitsOf(kDay, values).Last);
}

void CTimeWidget::Store(const Values& values, EFI_TIME& time) const {
  time.Hour = static_cast<UINT8>(values[0]);
  time.Minute = static_cast<UINT8>(values[1]);
  time.Second = static_cast<UINT8>(values[2]);
}
