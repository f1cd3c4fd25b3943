#include <gtest/gtest.h>

#include "base/protocols.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/variables/board_setup.h"
#include "tests/support/machine.h"

namespace {

std::vector<UINT8> EdidPreferring(UINT16 width, UINT16 height) {
  std::vector<UINT8> edid(128);
  edid[0x18] = 0x02;
  edid[0x38] = width;
  edid[0x3A] = width >> 8 << 4;
  edid[0x3B] = height;
  edid[0x3D] = height >> 8 << 4;
  return edid;
}

TEST(ScreenMode, FollowsTheMonitorForAFullScreenLogo) {
  const struct {
    const char* Name;
    std::vector<UINT8> Edid;
    LogoMode Logo;
    UINT32 Width;
  } cases[] = {
      {"its own mode", EdidPreferring(1280, 720), LogoMode::FullScreen, 1280},
      {"the last of its shape", EdidPreferring(2560, 1440), LogoMode::FullScreen, 1600},
      {"none of its shape", EdidPreferring(1280, 1024), LogoMode::FullScreen, 1024},
      {"a short block", std::vector<UINT8>(0x20, 0xFF), LogoMode::FullScreen, 1024},
      {"an ordinary logo", EdidPreferring(1280, 720), LogoMode::Automatic, 800},
  };
  for (const auto& [name, edid, logo, width] : cases) {
    Machine machine;
    machine.Firmware().Screen.OfferModes({{800, 600}, {1280, 720}, {1024, 768}, {1600, 900}});
    machine.Variables().Set(kPasswordDataName, kPasswordDataGuid, BytesOf(SETUP_PASSWORD_DATA{.Logo = logo}));
    EFI_EDID_ACTIVE_PROTOCOL monitor{static_cast<UINT32>(edid.size()), edid.data()};
    for (EFI_HANDLE output : LocateHandles<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) {
      ASSERT_EQ(InstallProtocol(output, monitor), EFI_SUCCESS);
    }
    EXPECT_EQ(GopModeSelectFromEdid(), EFI_SUCCESS);
    EXPECT_EQ(machine.Screenshot().Width, width) << name;
  }
}

}  // namespace
