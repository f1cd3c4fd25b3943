/*
 * Builds the overclocking tab: memory speed and timings, core ratio, power limits and voltages,
 * nearly all stored in gTuning. Long lists of choices are generated from a lowest value, a highest
 * value and a step, with a label function that turns the stored number into text. The timings and
 * supply voltages come from tables whose order is also the order of the stored arrays. TuningTab
 * joins the parts, and conditions on a few mode questions gray out or hide those that do not
 * apply.
 */
#include "base/format.h"
#include "board/menus/menus.h"

// clang-format off
namespace board::menus {
namespace {

using Tuning = TuningSettings;

// This and the next two share one signature, so that AutoOrRange can take any of them as its
// label.
std::u16string Plain(unsigned value) { return FormatWideString(u"%d", value); }
// The remainder is padded to three digits: 1050 gives 1.050V, where an unpadded 50 would read as
// 1.50V.
std::u16string Volts(unsigned millivolts) { return FormatWideString(u"%d.%03dV", millivolts / 1000, millivolts % 1000); }
// The ratio is stored in quarters to keep it whole: 145 is 36 with 1 left over, shown as 36.25.
std::u16string Ratio(unsigned quarters) { return FormatWideString(u"%d.%02d", quarters / 4, quarters % 4 * 25); }

// Offers Auto and then the numbers of a range, each stored as it is. Callers need not add a
// default or the reset mark.
Item AutoOrRange(Phrase prompt, Field storage, unsigned lowest, unsigned highest, unsigned step,
                 std::u16string (*label)(unsigned)) {
  std::vector<Option> options = {{u"Auto", kAuto}};
  // The step must not be 0, or the loop would never end. The highest value is offered only if
  // whole steps reach it: 128 to 176 by 2 gives 25 choices besides Auto.
  for (unsigned value = lowest; value <= highest; value += step) options.emplace_back(label(value), value);
  return OneOf(std::move(prompt), storage, options).Default(kAuto).ResetRequired();
}

Item MemoryFrequency() {
  std::vector<Option> options = {{u"Auto", kAuto}};
  // The speeds are unevenly spaced, so they are listed instead of being counted up by AutoOrRange.
  // The number stored is the speed itself, and the fail-safe value below must stay one of them.
  for (const unsigned megahertz : {2133, 2400, 2666, 2933, 3000, 3200, 3466, 3600}) {
    options.emplace_back(FormatWideString(u"DDR4-%dMHz", megahertz), megahertz);
  }
  return OneOf(Pinned(1946, u"Memory Frequency"), gTuning[&Tuning::MemoryMegahertz], options)
      .Default(kAuto).FailSafe(2133).ResetRequired()
      .Help(u"Run the memory at this speed. Too high a speed can make the system unstable.");
}

Item TimingsMenu() {
  Items items = {Subtitle(u"Primary Timings")};
  // The counter is both the place in the table and the element of the stored array. Reordering
  // kMemoryTimings would therefore make existing stored values belong to other timings.
  for (size_t i = 0; const MemoryTiming& timing : kMemoryTimings) {
    // Must run before the increment below, so that the heading lands just ahead of the first
    // secondary timing.
    if (i == kPrimaryTimingCount) items.push_back(Subtitle(u"Secondary Timings"));
    items.push_back(AutoOrRange(Pinned(timing.PromptId, timing.Prompt), gTuning[&Tuning::Timings].Element<UINT16>(i++),
                                timing.Lowest, timing.Highest, timing.Step, Plain)
        .Help(u"In memory clocks; lower is faster. The boxes show what channels A and B use now."));
  }
  return Submenu(kFormMemoryTimings, u"DRAM Timing Control", items).Help(u"Set the memory timings one by one.");
}

Item PowerLimitsMenu() {
  const Field sustained = gTuning[&Tuning::SustainedWatts];
  const Field boost = gTuning[&Tuning::BoostWatts];
  // The submit check reads both limits and refuses a sustained limit above the boost limit: 100
  // against 88 fails, while 88 against 88 passes. The curve offset is kept in one byte, where -30
  // becomes 226; Signed makes that a minimum below 30 instead of one above it.
  return Submenu(kFormPowerLimits, u"CPU Power Limits", {
    Numeric(u"Sustained Power Limit (W)", sustained, 35, 200).Default(65).FailSafe(45).ResetRequired()
        .Help(u"What the processor may draw for any length of time: 35 to 200.")
        .Containing({NoSubmitIf(Apply(IfrOp::GreaterThan, {ValueOf(sustained), ValueOf(boost)}),
                                u"The sustained power limit must not exceed the boost power limit.")}),
    Numeric(u"Boost Power Limit (W)", boost, 35, 250).Default(88).ResetRequired()
        .Help(u"What the processor may draw for a short time: 35 to 250."),
    Numeric(u"Voltage Curve Offset", gTuning[&Tuning::CurveOffset], static_cast<UINT8>(-30), 30).Signed().Default(0).ResetRequired()
        .Help(u"Shifts the processor's voltage curve by -30 to 30 steps. Lower runs cooler."),
    OneOf(Pinned(1820, u"CPU Load-line Calibration"), gTuning[&Tuning::LoadLine], {u"Auto", u"Regular", u"Medium", u"High"})
        .Default(kAuto).ResetRequired()
        .Help(u"A higher level holds the voltage steadier under load, and makes more heat."),
  }).Help(u"Set how much power the processor may draw.");
}

// The mode decides what shows beneath it: Auto hides both groups, and Manual and Offset each show
// their own. An offset is kept as a sign and a size in two fields, so the size starts at 0 and is
// never negative.
Item CoreVoltage() {
  const Field mode = gTuning[&Tuning::CoreVoltage];
  return Group({
    OneOf(Pinned(1810, u"VDDCR CPU Voltage"), mode, {u"Auto", u"Manual", u"Offset"}).Default(kCoreVoltageAuto).ResetRequired()
        .Help(u"Leave the core voltage to the processor, fix it, or shift what the processor asks for."),
    SuppressIf(Not(Equals(mode, kCoreVoltageManual)), {
      Numeric(Pinned(1813, u"CPU Voltage Override (mV)"), gTuning[&Tuning::CoreMillivolts], 750, 1700, 5)
          .Default(1250).ResetRequired().Help(u"750 to 1700. High voltages shorten the processor's life."),
    }),
    SuppressIf(Not(Equals(mode, kCoreVoltageOffset)), {
      OneOf(Pinned(1814, u"CPU Offset Sign"), gTuning[&Tuning::CoreOffsetNegative], {u"+", u"-"})
          .Default(0).ResetRequired().Help(u"Add the offset, or subtract it."),
      Numeric(Pinned(1817, u"CPU Offset Voltage (mV)"), gTuning[&Tuning::CoreOffsetMillivolts], 0, 300, 5)
          .Default(0).ResetRequired().Help(u"0 to 300. High voltages shorten the processor's life."),
    }),
  });
}

Item OtherVoltages() {
  Items items;
  // As with the timings, a supply's place in kSupplies is its place in the stored array.
  for (size_t i = 0; const Supply& supply : kSupplies) {
    items.push_back(AutoOrRange(Pinned(supply.PromptId, supply.Prompt), gTuning[&Tuning::SupplyMillivolts].Element<UINT16>(i++),
                                supply.Lowest, supply.Highest, supply.Step, Volts)
        .Help(u"Raise it only as far as a stable overclock needs. The box shows the voltage now."));
  }
  // Works because the items were added in table order: kMemorySupply must be the memory supply's
  // index in kSupplies. The item is changed in place, so this has to come before the group is
  // made.
  items[kMemorySupply].Interactive(kQuestionMemoryVoltage);
  return Group(items);
}

}  // namespace

// The core ratio is grayed out, not hidden, while the automatic overclock is enabled. Its range is
// given in quarters: 128 to 176 in steps of 2 offers 32.00 to 44.00 by halves.
Item TuningTab() {
  const Field automatic = gTuning[&Tuning::AutomaticOverclock];
  return Submenu(kFormTuning, u"Tuning", {
    OneOf(u"Memory Profile (K.L.V.S.)", gTuning[&Tuning::MemoryProfile], {u"Profile#1", u"Profile#2", u"Disabled"})
        .Default(kNoMemoryProfile).Interactive(kQuestionMemoryProfile).ResetRequired()
        .Help(u"Take the frequency, timings and voltage from a profile stored in the memory modules."),
    MemoryFrequency(),
    Switch(u"Automatic Overclock", automatic, kDisabled).ResetRequired()
        .Help(u"Let the board raise the core ratio as far as the cooling allows."),
    GrayOutIf(Equals(automatic, kEnabled), {
      AutoOrRange(Pinned(1991, u"CPU Core Ratio"), gTuning[&Tuning::CoreRatioQuarters], 32 * 4, 44 * 4, 2, Ratio)
          .Help(u"The processor runs at this multiple of the 100 MHz base clock."),
    }),
    Switch(u"Core Performance Boost", gTuning[&Tuning::CoreBoost], kEnabled).FailSafe(kDisabled).ResetRequired()
        .Help(u"Let single cores run faster while power and temperature allow."),
    Switch(u"Power Saving Mode", gTuning[&Tuning::PowerSaving], kDisabled).ResetRequired()
        .Help(u"Lower the processor's frequency and voltage to save energy."),
    TimingsMenu(),
    PowerLimitsMenu(),
    Separator(),
    Checkbox(u"Extreme Over-voltage", gTuning[&Tuning::AllowOvervoltage]).Default(kDisabled).AdministratorOnly()
        .Help(u"Allow a DRAM voltage above 1.450V, which can damage the memory modules."),
    CoreVoltage(),
    OtherVoltages(),
  });
}

}  // namespace board::menus
