#include <chrono>
#include <filesystem>

#include "board/setup/stored_settings.h"
#include "tests/bench/figures.h"
#include "tests/support/folders.h"
#include "tests/support/qemu.h"

namespace {

// QEMU's time passes in another process, so this one's processor time would not see it.
double WallSecondsFor(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What `step` takes from the line `from` of the trace, against the firmware's own time to reach the launcher.
double ShareOfFirmwareTime(UINT16 timeout, std::string_view from, const std::function<void(Qemu&)>& step) {
  std::vector<double> firmware;
  std::vector<double> ours;
  for (int run = 0; run < 3; ++run) {
    Qemu board;
    board.SetTimeout(timeout);
    board.PowerOn();
    firmware.push_back(WallSecondsFor([&] { EXPECT_TRUE(board.AwaitTrace("power on")); }));
    EXPECT_TRUE(board.AwaitTrace(from));
    ours.push_back(WallSecondsFor([&] { step(board); }));
  }
  return Median(ours) / Median(firmware);
}

// Read off the trace's time stamps, which count from power-on: the harness's polling and what the loader does once it
// runs would otherwise be counted as the driver's.
double BootShareOfFirmwareTime() {
  std::vector<double> firmware;
  std::vector<double> ours;
  for (int run = 0; run < 3; ++run) {
    Qemu board;
    board.SetTimeout(0);
    board.PowerOn();
    EXPECT_TRUE(board.AwaitTrace("loader started"));
    firmware.push_back(static_cast<double>(board.TraceStamp("power on")));
    ours.push_back(static_cast<double>(board.TraceStamp("loader started") - board.TraceStamp("driver entry")));
  }
  return Median(ours) / Median(firmware);
}

TEST(Firmware, BootsAndOpensSetupQuickly) {
  ReportFigure("QEMU: driver entry to loader / firmware's own start", BootShareOfFirmwareTime(), 0.03);

  // The keys are idle once setup's loop has made a few passes, so a frame has been drawn. DEL is pressed once POST
  // waits for it: a key pressed sooner waits there too, and the POST screen's own work is the boot's figure.
  const auto openSetup = [](Qemu& board) {
    board.Send(Key::Delete);
    EXPECT_TRUE(board.AwaitTrace(Qemu::kSetupShown) && board.AwaitTrace("keys idle"));
  };
  ReportFigure("QEMU: DEL to setup's first frame / firmware's own start",
               ShareOfFirmwareTime(Qemu::kWaitForKey, "post wait", openSetup), 0.10);
}

TEST(Firmware, IsSmall) {
  const auto size = [](const char* file) { return std::filesystem::file_size(BuildPath(file)) / 1048576.0; };
  ReportFigure("VelkSetup.efi without its font and strings, MiB",
               size("firmware/VelkSetup.efi") - size("fonts/builtin.ttf") - size("generated/resources/strings.hii"),
               1.5);
}

}  // namespace
