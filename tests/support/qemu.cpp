#include "tests/support/qemu.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "base/text.h"
#include "board/mouse.h"
#include "board/setup/stored_settings.h"
#include "tests/support/folders.h"

namespace {

using namespace std::chrono_literals;

// For QEMU to quit before it is killed.
constexpr Qemu::Limit kQuitPatience{5};

constexpr const char* kScanNames[] = {"",       "up",   "down", "right", "left", "home", "end", "insert",
                                      "delete", "pgup", "pgdn", "f1",    "f2",   "f3",   "f4",  "f5",
                                      "f6",     "f7",   "f8",   "f9",    "f10",  "f11",  "f12", "esc"};

// The keys of a US keyboard that are not named for their character: what they type, and with Shift.
constexpr struct {
  const char* Name;
  CHAR16 Plain, Shifted;
} kNamedKeys[] = {{"ret", u'\r'},
                  {"tab", u'\t'},
                  {"backspace", u'\b'},
                  {"spc", u' '},
                  {"minus", u'-', u'_'},
                  {"equal", u'=', u'+'},
                  {"dot", u'.', u'>'},
                  {"comma", u',', u'<'},
                  {"slash", u'/', u'?'},
                  {"semicolon", u';', u':'},
                  {"backslash", u'\\', u'|'},
                  {"1", u'1', u'!'},
                  {"2", u'2', u'@'}};

std::vector<std::string> KeysToHold(Key key) {
  std::string name =
      key.Scan != SCAN_NULL ? kScanNames[key.Scan] : std::string(1, static_cast<char>(ToLower(key.Character)));
  bool shifted = key.Character != ToLower(key.Character) || (key.Shift & EFI_LEFT_SHIFT_PRESSED) != 0;
  for (const auto& named : kNamedKeys) {
    if (key.Character == 0 || (key.Character != named.Plain && key.Character != named.Shifted)) continue;
    name = named.Name;
    shifted |= key.Character == named.Shifted;
  }
  std::vector<std::string> keys;
  if ((key.Shift & EFI_LEFT_CONTROL_PRESSED) != 0) keys.emplace_back("ctrl");
  if ((key.Shift & EFI_LEFT_ALT_PRESSED) != 0) keys.emplace_back("alt");
  if (shifted) keys.emplace_back("shift");
  keys.push_back(name);
  return keys;
}

std::string KeyEvent(const std::string& name, bool down) {
  return R"({"type":"key","data":{"down":)" + testing::PrintToString(down) + R"(,"key":{"type":"qcode","data":")" +
         name + R"("}}})";
}

std::string AxisEvent(const std::string& axis, UINT16 position) {
  return R"({"type":"abs","data":{"axis":")" + axis + R"(","value":)" + std::to_string(position) + "}}";
}

}  // namespace

Qemu::Qemu(Firmware firmware)
    : mFirmware(firmware), mVariablesFile(firmware == Firmware::kSecureBoot ? "secure-boot.fd" : "vars.fd") {
  const char* store = firmware == Firmware::kSecureBoot ? "OVMF_VARS_4M.snakeoil.fd" : "OVMF_VARS_4M.fd";
  std::filesystem::copy_file(std::string("/usr/share/OVMF/") + store, mState / mVariablesFile);
}

Qemu::~Qemu() {
  if (mProcess != 0 && testing::Test::HasFailure()) {
    const std::string name = BuildPath("failures/") + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(std::filesystem::path(name).parent_path());
    Screenshot().SavePng(name + ".png");
    WriteBinaryFile(name + ".log", ElementBytes(Trace() + Console()));
    std::cerr << "The last screen and the logs are " << name << ".png and .log\n";
  }
  PowerOff();
}

void Qemu::PowerOn(const std::string& qemuArguments, const std::string& prefix) {
  PowerOff();
  mTracePosition = mConsolePosition = 0;
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  const std::string command = "PATH=$PATH:/usr/sbin:/sbin; exec " + prefix + " '" + SourcePath("board/power-on") +
                              "' " + (mFirmware == Firmware::kSecureBoot ? "--secure-boot '" : "'") +
                              BuildPath("firmware") + "' " + mState.Path() +
                              " -display none -chardev socket,id=qmp,fd=" + std::to_string(ends[1]) +
                              " -mon qmp,mode=control -debugcon file:" + mState / "trace.log" +
                              " -serial file:" + mState / "console.log" + " " + qemuArguments;
  mProcess = fork();
  if (mProcess == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setpgid(0, 0);
    close(ends[0]);
    execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    _exit(1);
  }
  close(ends[1]);
  mSocket = ends[0];
  Command("qmp_capabilities");
}

// The scenario has been judged by what it saw; QEMU's answer to "quit" adds nothing to that. It may never come: a QEMU
// whose processor is held in a flash write waits for that processor before it quits.
void Qemu::PowerOff() {
  if (mProcess == 0) return;
  static_cast<void>(Await([this] { return !Writing(); }, kQuitPatience));
  constexpr char kQuit[] = "{\"execute\":\"quit\"}\n";
  send(mSocket, kQuit, sizeof kQuit - 1, MSG_NOSIGNAL);
  const int process = std::exchange(mProcess, 0);
  const bool quit = Await([&] { return waitpid(process, nullptr, WNOHANG) != 0; }, kQuitPatience);
  if (!quit) {
    kill(-process, SIGKILL);
    waitpid(process, nullptr, 0);
  }
  close(std::exchange(mSocket, -1));
}

void Qemu::Reset() {
  EXPECT_TRUE(Await([this] { return !Writing(); })) << "a variable write does not end";
  Command("system_reset");
}

// QEMU pauses the processor to reset or quit, and one that is held in a flash write may never pause.
bool Qemu::Writing() const {
  const std::string trace = Trace();
  const size_t powerOn = trace.rfind("power on\n");
  const std::string_view boot = std::string_view(trace).substr(powerOn == std::string::npos ? 0 : powerOn);
  const auto count = [boot](std::string_view line) {
    size_t found = 0;
    for (size_t at = boot.find(line); at != std::string_view::npos; at = boot.find(line, at + 1)) ++found;
    return found;
  };
  return count(" writing\n") > count(" written: ");
}

// A QEMU that has stopped answering fails the scenario rather than holding it up for good.
std::string Qemu::ReadLine() {
  constexpr int kPatienceMs = std::chrono::duration_cast<std::chrono::milliseconds>(kPatience).count();
  std::string line;
  pollfd socket{.fd = mSocket, .events = POLLIN};
  for (char c = 0; c != '\n';) {
    if (poll(&socket, 1, kPatienceMs) != 1) {
      ADD_FAILURE() << "QEMU gave no answer";
      break;
    }
    if (read(mSocket, &c, 1) != 1) break;
    line += c;
  }
  return line;
}

std::string Qemu::Command(const std::string& name, const std::string& jsonArguments) {
  const std::string request = R"({"execute":")" + name + R"(","arguments":)" + jsonArguments + "}\n";
  send(mSocket, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer = ReadLine();
  while (answer.starts_with(R"({"QMP")") || answer.starts_with(R"({"timestamp")")) answer = ReadLine();
  EXPECT_TRUE(answer.starts_with(R"({"return")")) << request << answer;
  return answer;
}

bool Qemu::Await(const std::function<bool()>& condition, Limit limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (; !condition(); std::this_thread::sleep_for(10ms)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
  }
  return true;
}

bool Qemu::AwaitText(const std::function<std::string()>& log, size_t& position, std::string_view text, Limit limit) {
  size_t found = 0;
  if (!Await([&] { return (found = log().find(text, position)) != std::string::npos; }, limit)) return false;
  position = found + text.size();
  return true;
}

bool Qemu::AwaitTrace(std::string_view text, Limit limit) {
  return AwaitText([this] { return Trace(); }, mTracePosition, text, limit);
}

bool Qemu::AwaitConsole(std::string_view text, Limit limit) {
  return AwaitText([this] { return Console(); }, mConsolePosition, text, limit);
}

UINT64 Qemu::TraceStamp(std::string_view text) const {
  const std::string trace = Trace();
  const size_t found = trace.find(text);
  if (found == std::string::npos) return 0;
  const size_t line = trace.rfind('\n', found);
  return std::strtoull(trace.c_str() + (line == std::string::npos ? 0 : line + 1), nullptr, 10);
}

std::string Qemu::Console() const {
  std::string text;
  bool escaped = false;
  for (const char c : ReadTextFile(mState / "console.log")) {
    if (!escaped && c != '\x1B') text += c;
    escaped = c == '\x1B' || (escaped && !IsLetter(c));
  }
  return text;
}

void Qemu::SendInput(const std::string& events) { Command("input-send-event", R"({"events":[)" + events + "]}"); }

// A scenario that has gone wrong would otherwise wait out every step.
void Qemu::SendAndAwait(const std::function<void()>& send, std::string_view sign) {
  if (testing::Test::HasFailure()) return;
  size_t position = Trace().size();
  send();
  EXPECT_TRUE(AwaitText([this] { return Trace(); }, position, sign, kPatience)) << "no sign of: " << sign;
}

void Qemu::Send(Key key) {
  std::string down;
  std::string up;
  for (const std::string& name : KeysToHold(key)) {
    down += KeyEvent(name, true) + ',';
    up.insert(0, KeyEvent(name, false) + (up.empty() ? "" : ","));
  }
  SendInput(down + up);
}

void Qemu::SetTimeout(UINT16 seconds) const {
  Variables().Set(board::kTimeoutName, board::kTimeoutGuid, BytesOf(seconds));
}

bool Qemu::OpenAtPost(Key key) {
  if (!AwaitTrace("boot flow")) return false;
  Press(key);
  if (!AwaitTrace(kSetupShown)) return false;
  // Once this one is read, the screen also listens to the pointer.
  Press(Key::Home);
  return true;
}

void Qemu::PressKey(Key key) {
  SendAndAwait([&] { Send(key); }, "keys idle");
}

void Qemu::MovePointer(int x, int y) {
  const host::Picture screen = Screenshot();
  const std::string events = AxisEvent("x", board::TabletPosition(x, screen.Width)) + ',' +
                             AxisEvent("y", board::TabletPosition(y, screen.Height));
  SendAndAwait([&] { SendInput(events); }, "pointer idle");
}

void Qemu::SetButton(bool down, const char* button) {
  const std::string event =
      R"({"type":"btn","data":{"down":)" + testing::PrintToString(down) + R"(,"button":")" + button + R"("}})";
  SendAndAwait([&] { SendInput(event); }, "pointer idle");
}

void Qemu::Click(int x, int y, const char* button) {
  MovePointer(x, y);
  SetButton(true, button);
  SetButton(false, button);
}

void Qemu::Drag(int fromX, int fromY, int toX, int toY) {
  constexpr int kSteps = 4;
  MovePointer(fromX, fromY);
  SetButton(true);
  for (int step = 1; step <= kSteps; ++step)
    MovePointer(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps);
  SetButton(false);
}

host::Picture Qemu::Screenshot() {
  Command("screendump", R"({"filename":")" + mState / "screen.ppm" + R"("})");
  const std::string file = ReadTextFile(mState / "screen.ppm");
  host::Picture picture;
  if (sscanf(file.c_str(), "P6 %u %u", &picture.Width, &picture.Height) != 2) return {};
  picture.Pixels.resize(size_t{picture.Width} * picture.Height);
  const UINT8* rgb = ElementBytes(file).last(picture.Pixels.size() * 3).data();
  for (UINT32 *pixel = picture.Pixels.data(), *end = pixel + picture.Pixels.size(); pixel != end; rgb += 3) {
    *pixel++ = rgb[0] << 16 | rgb[1] << 8 | rgb[2];
  }
  return picture;
}
