/*
 * Runs the board's code on a fiber, in turns with the test and on a simulated clock. Start queues
 * a call, Wait sets a deadline and resumes the fiber, and AfterTimePassed yields to the test once
 * that deadline is reached. Input methods feed the simulated devices and then wait, so that the
 * board can act on it. Stages only rise within a power cycle, so each step of the start-up happens
 * once.
 */
#include "tests/support/machine.h"

#include "base/byte_writer.h"
#include "board/launcher.h"
#include "engine/core/forms/setup_data_image.h"
#include "engine/core/hii_strings.h"
#include "host/device_paths.h"
#include "host/image_library.h"
#include "tests/support/shown_texts.h"

namespace {

// Long enough for a few passes of any loop, and for one tick of each short timer.
constexpr host::Duration kMoment = 120ms;
constexpr host::Duration kStep = 20ms;

}  // namespace

Machine::Machine() { PowerCycle(); }

Machine::~Machine() { PowerOff(); }

void Machine::PowerOff() {
  // The fiber goes first, because the code on it uses the objects that are torn down next.
  mFiber.reset();
  mStarted.clear();
  mImages.PowerOff();
  mFirmware.reset();
  host::ResetImageLibrary();
}

void Machine::PowerCycle() {
  PowerOff();
  mStage = Stage::Firmware;
  mUnfinished = 0;
  mStopped = false;
  // A reset does not return to its caller: the fiber yields, and with mStopped set, Wait does not
  // resume it until the next power cycle builds a new one.
  const auto reset = [this](EFI_RESET_TYPE) {
    host::Require(mFiber->Running(), "a call that resets the machine runs through Machine::Start");
    ++mResets;
    mStopped = true;
    mFiber->Yield();
  };
  mFirmware = std::make_unique<host::Firmware>([this] { AfterTimePassed(); }, reset);
  // Time has to pass even when no call is running, or the deadline would not be reached and the
  // test would not get control back.
  mFiber = std::make_unique<host::Fiber>([this] {
    for (;;) {
      RunStartedCalls();
      mFirmware->Time.Pass(kStep);
    }
  });
  mVariables.PowerOn(*gRuntimeServices);
  mClock.PowerOn(*gRuntimeServices);
  mImages.PowerOn(*gBootServices);
  for (host::Disk& disk : mDisks) disk.Connect();
}

// Raises the stage and returns true only when it is new. After Driver, Reach(Stage::Board) is
// false and changes nothing.
bool Machine::Reach(Stage stage) { return mStage < stage && (mStage = stage, true); }

void Machine::PrepareBoard() {
  if (Reach(Stage::Board)) host::Require(!EFI_ERROR(board::Prepare()), "the board can be prepared");
}

EFI_STATUS Machine::LoadDriver() {
  PrepareBoard();
  if (Reach(Stage::Driver)) Start([] { Ignore(board::DispatchDriver()); });
  // A second call dispatches nothing and reports the status again. A driver still busy after a
  // second counts as not ready.
  return WaitUntil([this] { return Finished(); }, 1s) ? mFirmware->Flash.DriverStatus() : EFI_NOT_READY;
}

void Machine::PowerOn() {
  PrepareBoard();
  // Must be asked before the stage rises to Post, after which it would always be false.
  const bool dispatch = Reach(Stage::Driver);
  if (!Reach(Stage::Post)) return;
  Start([dispatch] {
    if (dispatch) Ignore(board::DispatchDriver());
    Ignore(board::RunPost());
  });
}

void Machine::UseSetupData(Bytes image) {
  PrepareBoard();
  auto& sections = mFirmware->Flash.FindFile(board::kDriverFile).Sections;
  const auto section = std::ranges::find_if(sections, [](const host::Volume::Section& candidate) {
    // A section may be shorter than a GUID, so the comparison takes no more bytes than it has.
    return SameBytes(candidate.Contents.first(std::min(candidate.Contents.size(), sizeof(EFI_GUID))),
                     BytesOf(gSetupDataSectionGuid));
  });
  section->Contents = mFirmware->Flash.Keep(ByteWriter().Write(gSetupDataSectionGuid).Append(image).View());
  // An empty image stands for a driver without setup data.
  if (image.empty()) sections.erase(section);
}

void Machine::AfterTimePassed() {
  if (!mFiber->Running() || mFirmware->Time.Now() < mDeadline) return;
  mFiber->Yield();
  // The call that let time pass may not return for long, as POST does. Calls started meanwhile
  // therefore run nested inside it, rather than wait for it to end.
  if (!Finished()) RunStartedCalls();
}

void Machine::RunStartedCalls() {
  while (!mStarted.empty()) {
    // Taken off the queue before it runs, since a nested RunStartedCalls would otherwise run it
    // again.
    const auto call = std::move(mStarted.front());
    mStarted.pop_front();
    call();
    --mUnfinished;
  }
}

void Machine::Start(std::function<void()> call) {
  mStarted.push_back(std::move(call));
  // Waits for the count to fall back, not to 0: with POST running it goes from 1 to 2 and back to
  // 1. A call that takes longer than kMoment carries on during later waits.
  const int before = mUnfinished++;
  WaitUntil([&] { return mUnfinished <= before; }, kMoment);
}

void Machine::Wait(host::Duration duration) {
  mDeadline = mFirmware->Time.Now() + duration;
  if (!mStopped) mFiber->Resume();
}

bool Machine::WaitUntil(const std::function<bool()>& condition, host::Duration limit) {
  const host::Duration end = mFirmware->Time.Now() + limit;
  while (!condition()) {
    // After a reset, Wait lets no time pass, so without the check of mStopped this loop would not
    // end.
    if (mStopped || mFirmware->Time.Now() >= end) return false;
    Wait(kStep);
  }
  return true;
}

void Machine::Queue(Key key) {
  mFirmware->Keys.Queue({{key.Scan, key.Character}, {EFI_SHIFT_STATE_VALID | key.Shift, EFI_TOGGLE_STATE_VALID}});
}

void Machine::PressKey(Key key) {
  Queue(key);
  // Idle keys only show that the key was taken; the wait after it leaves time to act on it.
  WaitUntil([this] { return mFirmware->Keys.Idle(); }, 2s);
  Wait(kMoment);
}

// Repeats the last position and buttons, so turning the wheel does not move the pointer.
void Machine::SendPointer(INT8 wheel) {
  mPointer.Wheel = wheel;
  mFirmware->Pointer.Send(mPointer);
  Wait(3 * kStep);
}

void Machine::MovePointer(int x, int y, UINT8 buttons) {
  const auto& mode = *mFirmware->Screen.Mode->Info;
  mPointer = {buttons, board::TabletPosition(x, mode.HorizontalResolution),
              board::TabletPosition(y, mode.VerticalResolution)};
  SendPointer(0);
}

// Arrives with no button down, then presses and releases at the same point.
void Machine::Click(int x, int y, UINT8 button) {
  MovePointer(x, y);
  MovePointer(x, y, button);
  MovePointer(x, y);
  Wait(kMoment);
}

void Machine::Click(std::u16string_view shownText) {
  const std::optional<ShownText> shown = FindShownText(shownText);
  host::Require(shown.has_value(), "the text to click on is on the screen");
  Click(shown->MiddleX(), shown->MiddleY());
}

void Machine::Drag(int fromX, int fromY, int toX, int toY) {
  constexpr int kSteps = 4;
  MovePointer(fromX, fromY);
  // Step 0 presses the button at the start. A drag from 0 to 100 passes 0, 25, 50, 75 and 100, and
  // the move after the loop releases it.
  for (int step = 0; step <= kSteps; ++step) {
    MovePointer(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps, board::kLeftButton);
  }
  MovePointer(toX, toY);
  Wait(kMoment);
}

void Machine::TurnWheel(int notches) {
  // Sends one event for each notch; -3 gives three events of -1.
  for (int i = 0; i < std::abs(notches); ++i) SendPointer(notches > 0 ? 1 : -1);
}

bool Machine::Shows(std::u16string_view text) const { return FindShownText(text) || mFirmware->Console.Shows(text); }

bool Machine::Shows(EFI_STRING_ID id) const {
  const std::u16string text = GetHiiString(id);
  // An id without text counts as not shown.
  return !text.empty() && Shows(text);
}

host::Disk& Machine::AttachDisk(DevicePath path, bool removable) {
  mDisks.emplace_back(std::move(path), removable).Connect();
  return mDisks.back();
}

// The port is the number of drives attached so far, so two sticks get different paths.
host::Disk& Machine::AttachUsbStick() { return AttachDisk(host::UsbPortPath(mDisks.size()), true); }
