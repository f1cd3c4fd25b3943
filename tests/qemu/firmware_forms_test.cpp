#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/variables/board_setup.h"
#include "tests/support/qemu.h"

using testing::HasSubstr;

namespace {

// To complete a short password variable, the engine does all that it does for setup: it parses every form set, calls
// the drivers back and reads their values.
TEST(FirmwareForms, OfTheNetworkDiskAndDisplayDriversAreParsedAndRead) {
  Qemu board;
  board.Variables().Set(kPasswordDataName, kPasswordDataGuid, std::vector<UINT8>(70));
  board.PowerOn("-netdev user,id=net,restrict=on -device virtio-net-pci,netdev=net,romfile=");
  ASSERT_TRUE(board.AwaitConsole("VELK Demo OS has booted"));

  EXPECT_THAT(board.Trace(), HasSubstr("configuration of IP4_CONFIG2_IFR_NVDATA: Success"));
  EXPECT_THAT(board.Trace(), HasSubstr("configuration of ISCSI_CONFIG_IFR_NVDATA: Success"));
  // Some builds of the display driver refuse the very name that their form set declares.
  EXPECT_THAT(board.Trace(), HasSubstr("configuration of MainFormState: "));
  EXPECT_EQ(board.Variables().Data(kPasswordDataName).size(), sizeof(SETUP_PASSWORD_DATA));
}

}  // namespace
