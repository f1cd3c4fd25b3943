// Whatever a monitor reports of itself, the screen gets one of the modes that the graphics output offers.
#include <cstdlib>

#include "base/protocols.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/variables/board_setup.h"
#include "platform/uefi/graphics.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/machine.h"

namespace {

const std::vector<host::Resolution> kModes = {{800, 600}, {1280, 720}, {1024, 768}, {1600, 900}, {1920, 1080}};

// What a monitor of this size sends: the base block, whose first detailed timing is the preferred one.
std::vector<UINT8> Block(UINT16 width, UINT16 height) {
  std::vector<UINT8> edid = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  edid.resize(128);
  edid[0x12] = 1, edid[0x13] = 4;
  edid[0x18] = 0x0A;
  edid[0x38] = width, edid[0x3A] = width >> 8 << 4;
  edid[0x3B] = height, edid[0x3D] = height >> 8 << 4;
  UINT8 sum = 0;
  for (const UINT8 byte : edid) sum += byte;
  edid[127] = -sum;
  return edid;
}

}  // namespace

Seeds MakeSeeds() {
  Seeds seeds = {Block(1920, 1080), Block(1280, 1024), Block(2560, 1440)};
  seeds.back().resize(256);
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  static Machine* machine;
  static EFI_EDID_ACTIVE_PROTOCOL monitor;
  if (!machine) {
    machine = new Machine;
    machine->Firmware().Screen.OfferModes(kModes);
    machine->Variables().Set(kPasswordDataName, kPasswordDataGuid,
                             BytesOf(SETUP_PASSWORD_DATA{.Logo = LogoMode::FullScreen}));
    for (EFI_HANDLE output : LocateHandles<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) {
      if (EFI_ERROR(InstallProtocol(output, monitor))) std::abort();
    }
  }
  // Its own copy, so that a read past the end is caught.
  const std::vector<UINT8> edid(data, data + size);
  monitor = {static_cast<UINT32>(edid.size()), edid.data()};
  if (EFI_ERROR(GopModeSelectFromEdid())) std::abort();
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& shown = *LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>()->Mode->Info;
  if (std::ranges::none_of(kModes, [&](const host::Resolution& mode) {
        return mode.Width == shown.HorizontalResolution && mode.Height == shown.VerticalResolution;
      }))
    std::abort();
  return 0;
}
