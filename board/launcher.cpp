/*
 * Plays the part of a platform's boot manager: it readies the machine, runs the setup driver from
 * a firmware volume linked into this program, and then gives control to the driver's boot flow.
 * Launch keeps the order and stops at the first error, which LauncherEntry traces before it idles
 * for good. The protocols must be in place before the dispatch, because the driver may look for
 * them as soon as it starts.
 */
#include "board/launcher.h"

#include "base/protocols.h"
#include "board/boot_options.h"
#include "board/console.h"
#include "board/flash/flash_chip.h"
#include "board/flash/resident_flash.h"
#include "board/hardware/chipset.h"
#include "board/image_store.h"
#include "board/lockable_drives.h"
#include "board/mouse.h"
#include "board/network.h"
#include "board/platform_variables.h"
#include "board/post/post_screen.h"
#include "board/registers.h"
#include "board/setup/forms_driver.h"
#include "board/trace.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/graphics.h"
#include "platform/uefi/post_ui.h"

extern "C" const UINT8 gBoardVolume[], gBoardVolumeEnd[];

namespace board {
namespace {

void ConnectDevices() {
  // Many handles are no controllers or have no driver, so a failure here is normal. The last
  // argument connects the children too.
  for (EFI_HANDLE handle : LocateAllHandles()) Ignore(gBootServices->ConnectController(handle, nullptr, nullptr, true));
}

// The mode that the firmware started the screen in, before the driver picks its own.
void TraceScreenMode() {
  const auto* screen = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (!screen || !screen->Mode || !screen->Mode->Info) return;
  Trace(u"screen %ux%u", screen->Mode->Info->HorizontalResolution, screen->Mode->Info->VerticalResolution);
}

EFI_STATUS AddVolume() {
  EFI_HANDLE volume = nullptr;
  const auto* services = FindConfigurationTable<EFI_DXE_SERVICES>();
  // This only makes the volume's drivers known to the dispatcher; they run when DispatchDriver
  // calls Dispatch.
  return services->ProcessFirmwareVolume(gBoardVolume, gBoardVolumeEnd - gBoardVolume, &volume);
}

EFI_STATUS Launch() {
  RETURN_IF_ERROR(Prepare());
  RETURN_IF_ERROR(DispatchDriver());
  PrintPostSummary();
  return RunPost();
}

}  // namespace

EFI_STATUS Prepare() {
  Trace(u"power on");
  // A timeout of 0 turns the boot watchdog off, which would otherwise reset the machine while
  // someone is still in setup.
  Ignore(gBootServices->SetWatchdogTimer(0, 0, 0, nullptr));
  ConnectDevices();
  TraceScreenMode();
  RETURN_IF_ERROR(InstallRegisters());
  RETURN_IF_ERROR(TraceStatusCodes());
  TraceConfigurationStrings();
  RETURN_IF_ERROR(TracePostWait());
  RETURN_IF_ERROR(ServePlatformVariables());
  RETURN_IF_ERROR(InstallConsole());
  RETURN_IF_ERROR(InstallMouse());
  RETURN_IF_ERROR(InstallImageStore());
  RETURN_IF_ERROR(InstallLockableDrives());
  RETURN_IF_ERROR(InstallChipset());
  RETURN_IF_ERROR(InstallIp4Config());
  WithdrawFirmwareLogo();
  RETURN_IF_ERROR(InstallFlashChip());
  RETURN_IF_ERROR(InstallResidentFlash());
  PrepareBootOptions();
  RETURN_IF_ERROR(InstallSetupForms());
  return AddVolume();
}

EFI_STATUS DispatchDriver() {
  Trace(u"driver entry");
  return FindConfigurationTable<EFI_DXE_SERVICES>()->Dispatch();
}

EFI_STATUS RunPost() {
  const auto* post = LocateProtocol<POST_UI_PROTOCOL>();
  // The driver publishes this protocol, so it is missing if the dispatch did not start the driver.
  if (post == nullptr) return EFI_NOT_FOUND;
  Trace(u"boot flow");
  return post->RunBootFlow();
}

}  // namespace board

// Never returns: the firmware would unload the board from under the driver, and go on to its own boot options.
extern "C" EFI_STATUS EFIAPI LauncherEntry(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  board::Trace(u"stopped: %r", board::Launch());
  for (;;) Ignore(gBootServices->Stall(1'000'000));
}
