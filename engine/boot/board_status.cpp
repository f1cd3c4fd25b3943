#include "engine/boot/board_status.h"

#include "base/protocols.h"
#include "base/variables.h"
#include "engine/boot/boot_flow.h"
#include "engine/core/variables/board_setup.h"
#include "engine/text/screen/post_screen.h"
#include "platform/uefi/board_hooks.h"

namespace {

void ClearCmosFailure() {
  constexpr CHAR16 kName[] = u"CMOSfailflag";
  constexpr EFI_GUID kGuid = Guid("C89DC9C7-5105-472C-A743-B1621E142B41");
  auto flags = ReadVariableAs<std::array<UINT8, 2>>(kName, kGuid);
  if (!flags || flags->back() != 1) return;
  flags->back() = 0;
  // A flag that stays is reported and cleared again at the next boot.
  Ignore(WriteVariable(kName, kGuid, kStoredRuntime, *flags));
}

// True when the settings ask for a report even on a fast boot.
bool RunOnFastBoot(BOARD_POST_STATUS_PROTOCOL& status) {
  constexpr UINT8 kFullUsbSupport = 2;
  constexpr UINT8 kReportedOnFastBoot = 0x0B;
  BOARD_SETUP_DATA setup;
  if (!EFI_ERROR(BoardSetupRead(setup)) && setup.FastBoot && setup.FastBootUsbSupport != kFullUsbSupport) status.Run();
  status.Error = 0;
  return setup.PostStatusPending == 1 && setup.PostStatusKind == kReportedOnFastBoot;
}

}  // namespace

void BoardStatusReport() {
  auto* status = LocateProtocol<BOARD_POST_STATUS_PROTOCOL>();
  if (!status) return;
  bool pending = false;
  if (BootFlowReadCode() == BootFlowCode::FastBoot) {
    pending = RunOnFastBoot(*status);
  } else {
    status->Run();
  }
  const auto* check = LocateProtocol<BOARD_POST_STATUS_CHECK_PROTOCOL>();
  if (!check || check->Check(status) != EFI_SUCCESS) return;
  if (status->Error != 1 && status->Warning != 1 && !pending) return;

  PostRemoveLogo();
  UINT8 enterSetup = 0;
  if (status->Query(&enterSetup) == BOARD_POST_STATUS_PROTOCOL::kEnterSetup || enterSetup == 1) {
    gEnterSetupRequest = true;
    gBootFlowValue = BootFlowCode::Normal;
    BootFlowPublishCode(gBootFlowValue);
  }
  ClearCmosFailure();
}
