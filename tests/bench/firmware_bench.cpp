#include <filesystem>

#include "board/setup/stored_settings.h"
#include "tests/bench/figures.h"
#include "tests/support/folders.h"
#include "tests/support/qemu.h"

namespace {

// The share of `to` less `from` in the firmware's own time to reach the launcher, read off the trace's time stamps,
// which count from power-on: the harness's polling, the time that QEMU takes to deliver a key and whatever runs after
// `to` would otherwise count as the driver's. A boot on a busy machine may lose its processor for a while at any step:
// single boots of the same driver read from 0.06 to 0.13 of the firmware's time, and medians of five boots still
// differed by a quarter from run to run, so they are of nine.
double ShareOfFirmwareTime(UINT16 timeout, const std::function<void(Qemu&)>& act, std::string_view from,
                           std::string_view to) {
  std::vector<double> firmware;
  std::vector<double> ours;
  for (int boot = 0; boot < 9; ++boot) {
    Qemu board;
    board.SetTimeout(timeout);
    board.PowerOn();
    act(board);
    firmware.push_back(static_cast<double>(board.TraceStamp("power on")));
    ours.push_back(static_cast<double>(board.TraceStamp(to) - board.TraceStamp(from)));
  }
  return Median(ours) / Median(firmware);
}

TEST(Firmware, BootsAndOpensSetupQuickly) {
  const auto boot = [](Qemu& board) { EXPECT_TRUE(board.AwaitTrace("loader started")); };
  ReportFigure("QEMU: driver entry to loader / firmware's own start",
               ShareOfFirmwareTime(0, boot, "driver entry", "loader started"), 0.03);

  // DEL is pressed once POST waits for it, and counts from the moment POST takes it. The keys are idle once setup's
  // loop has made a few passes, so a frame has been drawn.
  const auto openSetup = [](Qemu& board) {
    EXPECT_TRUE(board.AwaitTrace("post wait"));
    board.Send(Key::Delete);
    EXPECT_TRUE(board.AwaitTrace(Qemu::kSetupShown) && board.AwaitTrace("keys idle"));
  };
  ReportFigure("QEMU: DEL to setup's first frame / firmware's own start",
               ShareOfFirmwareTime(Qemu::kWaitForKey, openSetup, "hot-key wait over", "keys idle"), 0.10);
}

TEST(Firmware, IsSmall) {
  const auto size = [](const char* file) { return std::filesystem::file_size(BuildPath(file)) / 1048576.0; };
  ReportFigure("VelkSetup.efi without its font and strings, MiB",
               size("firmware/VelkSetup.efi") - size("fonts/builtin.ttf") - size("generated/resources/strings.hii"),
               1.5);
}

}  // namespace
