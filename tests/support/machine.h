#pragma once

#include <memory>

#include "host/disk.h"
#include "host/fiber.h"
#include "host/firmware.h"
#include "host/images.h"
#include "host/real_time_clock.h"
#include "host/variable_store.h"
#include "tests/support/keys.h"

struct SETUP_PAGE_RECORD;

using namespace std::chrono_literals;

// The demonstration board in a Linux process. It runs only while a test waits for it, in simulated time; in between,
// the test may look at anything and call the driver's functions, provided that they wait for no input.
//
// A new Machine has UEFI's services and nothing else. Each later stage includes the earlier ones, and a test can change
// the machine between any two: PrepareBoard, LoadDriver, PowerOn.
class Machine : public PressesKeys<Machine> {
 public:
  Machine();
  ~Machine();

  // The board's protocols, variables and firmware volume.
  void PrepareBoard();
  // Returns what the driver's entry point did, or EFI_NOT_READY while that still waits, as for a password.
  EFI_STATUS LoadDriver();
  // Runs the launcher into the boot flow, for a moment.
  void PowerOn();
  // Cuts the power and gives it back: a new Machine, but for the stored variables, the disks and the clock.
  void PowerCycle();
  void Restart() { PowerCycle(), PowerOn(); }

  // Before LoadDriver: replaces the setup-data image, or with no bytes removes it.
  void UseSetupData(Bytes image);

  // Runs a call that may wait for input, until it ends or for a moment. On a busy machine it interrupts, as another
  // driver's event would. What it refers to must live until it has ended.
  void Start(std::function<void()> call);
  // Whether everything that was started has returned.
  bool Finished() const { return mUnfinished == 0; }

  void Wait(host::Duration duration);
  bool WaitUntil(const std::function<bool()>& condition, host::Duration limit = 30s);

  // Gives the key time to be read and acted on.
  void PressKey(Key key);
  // Leaves a key waiting, and lets no time pass.
  void Queue(Key key);

  // In screen pixels. `buttons` are board::kLeftButton and its like, held until the next call.
  void MovePointer(int x, int y, UINT8 buttons = 0);
  void Click(int x, int y, UINT8 button = board::kLeftButton);
  // On a text of the graphical interface.
  void Click(std::u16string_view shownText);
  void Drag(int fromX, int fromY, int toX, int toY);
  // Positive is up.
  void TurnWheel(int notches);

  // Powers on and presses DEL. Fails the test unless a page of setup appears.
  void EnterSetup();
  // These find the question by its prompt, on the open form or else on any, and get there with the keyboard.
  void GoTo(std::u16string_view prompt);
  // With the keyboard: its tab, then the links down to it.
  void Open(SETUP_PAGE_RECORD& page);
  // Enter on a link, an action, a checkbox or a password.
  void Activate(std::u16string_view prompt) { GoTo(prompt), Press(Key::Enter); }
  void Choose(std::u16string_view prompt, std::u16string_view option);
  void Fill(std::u16string_view prompt, std::u16string_view text);
  // What a row of the open form shows: the chosen option, the number or the text; "1" or "0" for a checkbox.
  std::u16string ValueOf(std::u16string_view prompt) const;
  bool IsGreyed(std::u16string_view prompt) const;
  // The prompt of the row that has the focus.
  std::u16string FocusedPrompt() const;

  // On the text console or in the graphical interface.
  bool Shows(std::u16string_view text) const;
  bool Shows(EFI_STRING_ID id) const;
  host::Picture Screenshot() const { return mFirmware->Screen.Screenshot(); }

  // A reset stops the machine where it is, until Restart or PowerCycle.
  int Resets() const { return mResets; }

  host::Disk& AttachDisk(DevicePath path, bool removable = false);
  host::Disk& AttachUsbStick();

  host::Firmware& Firmware() { return *mFirmware; }
  host::Memory& Pool() { return mFirmware->Pool; }
  host::TextConsole& Console() { return mFirmware->Console; }
  host::VariableStore& Variables() { return mVariables; }
  host::Images& Images() { return mImages; }
  host::RealTimeClock& Clock() { return mClock; }

 private:
  enum class Stage { Firmware, Board, Driver, Post };

  void PowerOff();
  bool Reach(Stage stage);
  void AfterTimePassed();
  void RunStartedCalls();
  void SendPointer(INT8 wheel);

  host::VariableStore mVariables;
  host::Images mImages;
  host::RealTimeClock mClock;
  std::list<host::Disk> mDisks;
  std::unique_ptr<host::Firmware> mFirmware;
  std::unique_ptr<host::Fiber> mFiber;
  std::list<std::function<void()>> mStarted;
  Stage mStage = Stage::Firmware;
  host::Duration mDeadline{};
  board::TabletReport mPointer{};
  int mUnfinished = 0;
  int mResets = 0;
  bool mStopped = false;
};
