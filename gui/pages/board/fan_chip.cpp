#include "gui/pages/board/fan_chip.h"

#include <algorithm>

#include "base/protocols.h"

namespace {

struct Register {
  UINT8 Bank;
  UINT8 FirstIndex;
  UINT8 Stride;  // from one fan's to the next one's
};

constexpr Register kOffTemperature{0, 0x60, 8};
constexpr Register kStartTemperature{0, 0x61, 8};
constexpr Register kFullTemperature{0, 0x62, 8};
constexpr Register kStartDuty{0, 0x63, 8};
constexpr Register kSlope{0, 0x64, 8};
constexpr Register kHysteresis{0, 0x65, 8};
constexpr Register kAutomatic{0, 0x15, 1};
constexpr Register kLatch{0, 0x0A, 0};
// A bend adds to the slope from its temperature on. We use the first of three.
constexpr Register kBendTemperature{2, 0x10, 16};
constexpr Register kBendSlope{2, 0x11, 16};
constexpr Register kBendHysteresis{2, 0x13, 16};
constexpr Register kSecondBendSlope{2, 0x15, 16};
constexpr Register kThirdBendSlope{2, 0x19, 16};

constexpr UINT8 kEnable = 0x80;
constexpr UINT8 kNeverOff = 0x80;  // -128 degrees
constexpr UINT8 kSteepest = 0x7F;

struct Point {
  UINT8 Temperature;
  UINT8 Duty;
};

Point PointOf(const FAN_CURVE& curve, size_t index) {
  return {static_cast<UINT8>(curve.Temperatures[index]), static_cast<UINT8>(curve.Duties[index])};
}

Point FullAt(Point point) { return {point.Temperature, kFullDuty}; }

// In eighths of a duty step for each degree.
UINT8 Slope(Point from, Point to) {
  const int rise = to.Duty - from.Duty;
  const int run = to.Temperature - from.Temperature;
  if (run == 0) return kSteepest;
  return static_cast<UINT8>((rise / run) << 3 | (rise * 1000 / run % 1000 / 125));
}

UINT8 LimitedSlope(Point from, Point to) {
  return to.Temperature > from.Temperature ? std::min(Slope(from, to), kSteepest) : kSteepest;
}

class FanChip {
 public:
  FanChip(const HWM_ACCESS_PROTOCOL& access, size_t fan) : mAccess(access), mFan(fan) {}

  void SetFullSpeed() const {
    Write(kOffTemperature, kNeverOff);
    Write(kStartDuty, kFullDuty);
    Write(kBendSlope, 0);
    DisableLaterBends();
  }

  void SetOneSlope(Point start, Point full) const {
    Write(kOffTemperature, kNeverOff);
    WriteLine(start, full, Slope(start, full) & kSteepest);
    Write(kHysteresis, 0);
    Write(kBendSlope, 0);
    Commit();
  }

  void SetTwoSlope(Point start, Point bend, Point full) const {
    const UINT8 first = Slope(start, bend);
    Write(kBendSlope, 0);
    Write(kOffTemperature, kNeverOff);
    WriteLine(start, full, first & kSteepest);
    Write(kHysteresis, 0);
    WriteBend(bend, Slope(bend, full) - first);
    Commit();
  }

  void SetCurve(Point start, Point bend, Point end, bool offBelowStart) const {
    UINT8 first = LimitedSlope(start, bend);
    UINT8 second = LimitedSlope(bend, end);
    // A curve that flattens becomes a straight line.
    if (first > second && end.Temperature > start.Temperature) first = second = LimitedSlope(start, end);
    Write(kBendSlope, 0);
    WriteLine(start, end, (Read(kSlope) & ~kSteepest) | first);
    WriteBend(bend, second - first);
    Commit();
    Write(kOffTemperature, offBelowStart ? start.Temperature : kNeverOff);
  }

 private:
  UINT8 IndexOf(Register which) const { return which.FirstIndex + which.Stride * mFan; }
  void Write(Register which, UINT8 value) const { mAccess.WriteRegister(which.Bank, IndexOf(which), value); }

  UINT8 Read(Register which) const {
    UINT8 value = 0;
    mAccess.ReadRegister(which.Bank, IndexOf(which), &value);
    return value;
  }

  void WriteLine(Point start, Point end, UINT8 slope) const {
    Write(kStartTemperature, start.Temperature);
    Write(kFullTemperature, end.Temperature);
    Write(kStartDuty, start.Duty);
    Write(kSlope, slope);
  }

  void WriteBend(Point bend, UINT8 addedSlope) const {
    Write(kBendTemperature, bend.Temperature);
    Write(kBendHysteresis, 0);
    Write(kBendSlope, addedSlope | kEnable);
  }

  void DisableLaterBends() const {
    Write(kSecondBendSlope, 0);
    Write(kThirdBendSlope, 0);
  }

  void Commit() const {
    DisableLaterBends();
    Write(kAutomatic, Read(kAutomatic) | kEnable);
    Write(kLatch, Read(kLatch) | kEnable);
    Write(kLatch, Read(kLatch) & ~kEnable);
  }

  const HWM_ACCESS_PROTOCOL& mAccess;
  size_t mFan;
};

void ApplyPreset(const FanChip& chip, const FAN_CURVE& curve, FanDrive drive) {
  if (drive == FanDrive::Dc) return chip.SetTwoSlope(PointOf(curve, 0), PointOf(curve, 1), FullAt(PointOf(curve, 2)));
  chip.SetOneSlope(PointOf(curve, 0), FullAt(PointOf(curve, 1)));
}

}  // namespace

void FanChipApply(size_t fan, const FAN_PROFILE& profile, FanMode mode, bool fanOff) {
  const auto* access = LocateProtocol<HWM_ACCESS_PROTOCOL>();
  if (!access) return;
  const FanChip chip(*access, fan);
  const FAN_CURVE& manual = profile.Manual;
  switch (mode) {
    case FanMode::Standard: return ApplyPreset(chip, profile.Standard, profile.ControlType);
    case FanMode::Silent: return ApplyPreset(chip, profile.Silent, profile.ControlType);
    case FanMode::Turbo: return ApplyPreset(chip, profile.Turbo, profile.ControlType);
    case FanMode::Manual: return chip.SetCurve(PointOf(manual, 1), PointOf(manual, 2), PointOf(manual, 3), fanOff);
    case FanMode::FullSpeed: return chip.SetFullSpeed();
  }
}
