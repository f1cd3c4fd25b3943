#pragma once

#include <chrono>
#include <functional>

#include "host/picture.h"
#include "tests/support/keys.h"
#include "tests/support/shell.h"
#include "tests/support/variable_flash.h"

// The demonstration board in QEMU, with a state folder of its own. Every wait is for a sign, and has a deadline.
class Qemu : public PressesKeys<Qemu> {
 public:
  using Limit = std::chrono::seconds;
  // Generous, because the machine that runs the tests may be busy.
  static constexpr Limit kPatience{90};
  // The trace's line once setup, its boot menu or the update utility has taken the screen.
  static constexpr char kSetupShown[] = "status 03050007";
  static constexpr UINT16 kWaitForKey = 0xFFFF;

  enum class Firmware {
    kPlain,
    // Enforces Secure Boot, and trusts the test key that signs the board's launcher and its disk's loader.
    kSecureBoot,
  };

  explicit Qemu(Firmware firmware = Firmware::kPlain);
  // Leaves the last screen and the logs of a failed test in the build folder's failures/.
  ~Qemu();

  // `prefix` is a command that runs the rest, such as "ip netns exec NAME".
  void PowerOn(const std::string& qemuArguments = {}, const std::string& prefix = {});
  // Each first lets a variable write end. PowerOff kills QEMU when it does not quit at once.
  void PowerOff();
  void Reset();

  // Each waits for the text to appear after what the last such wait found.
  [[nodiscard]] bool AwaitTrace(std::string_view text, Limit limit = kPatience);
  [[nodiscard]] bool AwaitConsole(std::string_view text, Limit limit = kPatience);
  [[nodiscard]] bool Await(const std::function<bool()>& condition, Limit limit = kPatience);
  // The board's trace, and the text console as the serial port mirrors it, without the escape sequences.
  std::string Trace() const { return ReadTextFile(mState / "trace.log"); }
  // The time-stamp counter at the first line of the trace that holds the text; 0 when there is none.
  UINT64 TraceStamp(std::string_view text) const;
  std::string Console() const;

  // Returns once the guest has read the key and then looked for another in vain: it has acted on the key.
  void PressKey(Key key);
  // Returns at once, as for a key after which the guest reads no more.
  void Send(Key key);

  // In screen pixels. Each returns once the guest has acted.
  void MovePointer(int x, int y);
  void SetButton(bool down, const char* button = "left");
  void Click(int x, int y, const char* button = "left");
  void Drag(int fromX, int fromY, int toX, int toY);

  host::Picture Screenshot();
  // Sends a QMP command, and returns the answer.
  std::string Command(const std::string& name, const std::string& jsonArguments = "{}");

  VariableFlash Variables() const { return VariableFlash(mState / mVariablesFile); }
  // Before PowerOn: the seconds that POST waits for a hot key; kWaitForKey waits until one comes.
  void SetTimeout(UINT16 seconds) const;
  // At POST, presses a hot key that opens setup or its boot menu, and returns once that reads keys.
  [[nodiscard]] bool OpenAtPost(Key key);
  // The stick is usb.img there once the board has been on; a disk.img there replaces the built one.
  const TemporaryFolder& State() const { return mState; }

 private:
  bool AwaitText(const std::function<std::string()>& log, size_t& position, std::string_view text, Limit limit);
  void SendInput(const std::string& events);
  void SendAndAwait(const std::function<void()>& send, std::string_view sign);
  std::string ReadLine();
  bool Writing() const;

  TemporaryFolder mState;
  Firmware mFirmware;
  const char* mVariablesFile;
  int mProcess = 0;
  int mSocket = -1;
  size_t mTracePosition = 0;
  size_t mConsolePosition = 0;
};
