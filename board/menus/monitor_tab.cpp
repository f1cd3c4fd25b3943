/*
 * Builds the tab that shows the sensors and configures the fans. Each reading is also a question,
 * whose answer says whether its warning is ignored. Each fan gets its own form over its own block
 * of gFans, and nested conditions on the control mode and the profile decide which of its
 * questions show. The conditions are expressions stored in the form, so they follow the user's
 * answers and not values known when the tree is built.
 */
#include "board/menus/menus.h"

// clang-format off
namespace board::menus {
namespace {

// FanMenu uses one index for this table and for the blocks in gFans, so the order here must match
// the stored order.
constexpr const CHAR16* kFanNames[kFanCount] = {u"CPU FAN", u"CHA1 FAN", u"CHA2 FAN"};

// The board rewrites the first option's text whenever the question calls back.
Item Reading(Phrase prompt, HwmSensor sensor) {
  // The sensor's code is used both as the number of the live text and as the question's number for
  // callbacks, so the two must stay equal.
  const auto code = static_cast<UINT16>(sensor);
  // Codes go up in twos: one that lies 4 above CpuTemperature gets slot 2. CpuTemperature must be
  // the lowest, because a negative difference would become a huge index in size_t.
  const size_t slot = (code - static_cast<UINT16>(HwmSensor::CpuTemperature)) / 2;
  return OneOf(std::move(prompt), gDevices[&DeviceSettings::IgnoredSensors].Element<UINT8>(slot),
               {{Live(code, u"N/A"), 0}, u"Ignore"})
      .Default(0).Interactive(code).Help(u"Choose Ignore to have no warning about this reading at start.");
}

Item Temperature(Phrase prompt, Field storage, UINT64 standard) {
  return Numeric(std::move(prompt), storage, 0, 75).Default(standard).Help(u"In degrees Celsius: 0 to 75.");
}

Item Duty(Phrase prompt, Field storage, UINT64 standard) {
  return Numeric(std::move(prompt), storage, 0, 100).Default(standard).Help(u"The fan's drive at that temperature: 0 to 100.");
}

// The member pointer selects the voltage or the PWM half of the stored points. The same four
// questions are thus built twice over separate storage, and the two drives keep their own values.
Item LowerPoints(Field fan, UINT8 PerDrive::*drive, UINT64 middleDuty, UINT64 lowerDuty) {
  return Group({
    Temperature(u"Middle Temperature", fan[&TWindFanBlock::MiddleTemperature][drive], 45),
    Duty(u"Middle Duty Cycle (%)", fan[&TWindFanBlock::MiddleDuty][drive], middleDuty),
    Temperature(u"Lower Temperature", fan[&TWindFanBlock::LowerTemperature][drive], 30),
    Duty(u"Lower Duty Cycle (%)", fan[&TWindFanBlock::LowerDuty][drive], lowerDuty),
  });
}

// The index also picks the form: 0 to 2 give kFormFans + 1 to kFormFans + 3, so those ids must
// stay free for the fans.
Item FanMenu(UINT16 index) {
  const Field fan = gFans.Whole().Element<TWindFanBlock>(index);
  const Field control = fan[&TWindFanBlock::Control];
  const Field profile = fan[&TWindFanBlock::Profile];
  // Builds a condition and tests nothing yet. With it, Auto counts as PWM on fan 1 and as voltage
  // on fans 0 and 2.
  const auto controlIs = [control](FanControl mode) { return Equals(control, static_cast<UINT16>(mode)); };
  // Only the first chassis fan has four pins: the automatic choice drives the others by voltage.
  const Expression drivenByVoltage = index != 1 ? Not(controlIs(FanControl::Pwm)) : controlIs(FanControl::Dc);

  // Made for each fan but placed only where the index is not 0, so the CPU fan is never offered a
  // stop.
  Item allowOff = Checkbox(u"Allow Fan Stop", fan[&TWindFanBlock::AllowFanOff]).Default(kDisabled)
      .Help(u"Stop the fan below the lower temperature.");
  // Full Speed hides the profile and all that depends on it, and a profile other than Manual hides
  // the points. Of the two groups of lower points one shows at a time, since their conditions are
  // opposites.
  return Submenu(kFormFans + 1 + index, kFanNames[index], {
    OneOf(u"Fan Control", control, {u"Full Speed", u"Auto", u"PWM Mode", u"DC Mode"})
        .Default(static_cast<UINT8>(FanControl::Automatic)).FailSafe(static_cast<UINT8>(FanControl::FullSpeed))
        .Help(u"PWM is for fans with four pins, DC for fans with three."),
    OneOf(u"Speed Lower Limit", fan[&TWindFanBlock::LowerSpeedLimit],
          {u"Ignore", u"200 RPM", u"300 RPM", u"400 RPM", u"500 RPM", u"600 RPM"})
        .Default(1).Help(u"The reading turns red when the fan runs no faster than this."),
    SuppressIf(controlIs(FanControl::FullSpeed), {
      OneOf(u"Fan Profile", profile, {u"Standard", u"Silent", u"Turbo", u"Manual"})
          .Default(static_cast<UINT8>(FanPreset::Standard)).Help(u"How the fan's speed follows the temperature."),
      SuppressIf(Not(Equals(profile, static_cast<UINT8>(FanPreset::Manual))), {
        Temperature(u"Upper Temperature", fan[&TWindFanBlock::UpperTemperature], 70),
        Duty(u"Upper Duty Cycle (%)", fan[&TWindFanBlock::UpperDuty], 100),
        SuppressIf(Not(drivenByVoltage), {LowerPoints(fan, &PerDrive::Dc, 55, 30)}),
        SuppressIf(drivenByVoltage, {LowerPoints(fan, &PerDrive::Pwm, 75, 60), index != 0 ? allowOff : Group({})}),
      }),
    }),
  }).Help(u"Choose how this fan is driven.");
}

}  // namespace

// The readings can be reordered freely, because each slot comes from the sensor's code and not
// from its place in this list.
Item MonitorTab() {
  return Submenu(kFormMonitor, u"Monitor", {
    Reading(u"CPU Temperature", HwmSensor::CpuTemperature).RefreshEvery(2),
    Reading(u"Motherboard Temperature", HwmSensor::BoardTemperature),
    Reading(u"CPU Fan Speed", HwmSensor::CpuFan),
    Reading(u"Chassis Fan 1 Speed", HwmSensor::ChassisFan1),
    Reading(u"Chassis Fan 2 Speed", HwmSensor::ChassisFan2),
    Reading(u"CPU Core Voltage", HwmSensor::CoreVoltage),
    Reading(u"3.3V Voltage", HwmSensor::Rail3V3),
    Reading(u"5V Voltage", HwmSensor::Rail5V),
    Reading(u"12V Voltage", HwmSensor::Rail12V),
    Separator(),
    Submenu(kFormFans, u"TWind Configuration", {FanMenu(0), FanMenu(1), FanMenu(2)}).Help(u"Configure the fans."),
  });
}

}  // namespace board::menus
