// The door between the engine and the graphical interface: everything that a run needs is set up and put back here.
#include "base/hob_list.h"
#include "base/status_codes.h"
#include "base/variables.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/form_browser.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/hii_strings.h"
#include "engine/core/hooks.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/save.h"
#include "engine/text/application/sign_on.h"
#include "engine/text/screen/bgrt.h"
#include "engine/text/screen/graphics_screen.h"
#include "engine/text/security/password_gates.h"
#include "gui/pages/board/start_page.h"
#include "gui/pages/graphical_start.h"
#include "gui/pages/launch.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/pointer_adapter.h"
#include "gui/pages/popups/list_popup.h"
#include "gui/pages/popups/message_box.h"
#include "gui/pages/popups/password_popup.h"
#include "gui/pages/popups/progress_popup.h"
#include "gui/pages/screen_mode.h"
#include "gui/pages/update_utility.h"
#include "gui/toolkit/overlay.h"
#include "gui/toolkit/screen_root.h"
#include "gui/toolkit/text/fonts.h"
#include "gui/toolkit/ui_scale.h"
#include "platform/runtime/processor.h"
#include "platform/uefi/image_resource.h"

namespace {

constexpr EFI_GUID GRAPHICAL_SETUP_ENTRY_PROTOCOL_GUID = Guid("71202EEE-5F53-40D9-AB3D-9E0C26D96657");
constexpr UINT32 kProgressUserSetup = 0x03050007;

constexpr auto kBlackScreen = skin::Style(skin::At(0, 0), skin::Size(1024, 786), skin::Fill(theme::kBackdrop));

EFI_STATUS EFIAPI StartNoProgressBar(UINTN, UINTN, UINTN, UINTN, UINTN) { return EFI_SUCCESS; }
EFI_STATUS EFIAPI AdvanceNoProgressBar() { return EFI_SUCCESS; }

// Other drivers' boxes are graphical ones while this lives.
class GraphicalPostServices {
 public:
  GraphicalPostServices() { Swap(); }
  ~GraphicalPostServices() { Swap(); }

 private:
  void Swap() {
    std::swap(gPostUi.ShowMessageBox, mShowMessageBox);
    std::swap(gPostUi.StartProgressBar, mStartProgressBar);
    std::swap(gPostUi.AdvanceProgressBar, mAdvanceProgressBar);
    std::swap(gPostUi.ShowMenu, mShowMenu);
    std::swap(gPostUi.ShowProgressBox, mShowProgressBox);
  }

  POST_SHOW_MESSAGE_BOX mShowMessageBox = MsgBoxShowTexts;
  POST_START_PROGRESS_BAR mStartProgressBar = StartNoProgressBar;
  POST_ADVANCE_PROGRESS_BAR mAdvanceProgressBar = AdvanceNoProgressBar;
  POST_SHOW_MENU mShowMenu = ListPopupShow;
  POST_SHOW_PROGRESS_BOX mShowProgressBox = ProgressPopupCallback;
};

// True when it set the screen mode, as its last change to the screen.
bool PrepareSetupOnce() {
  static bool prepared = false;
  if (prepared) return false;
  AnnounceProtocolGuid(GRAPHICAL_SETUP_ENTRY_PROTOCOL_GUID);
  prepared = true;
  HookInvoke(HOOK_ENTER_SETUP, SetupCheckPassword);
  const bool setsMode = gBootPhase == BootPhase::SetupEntered || gBootPhase == BootPhase::GraphicalSetup;
  if (setsMode) GopSetMode1024();
  AnnounceProtocolGuid(GRAPHICAL_SETUP_ENTRY_PROTOCOL_GUID);
  SendStatusCode(EFI_PROGRESS_CODE, kProgressUserSetup);
  return setsMode;
}

// Returns when the user asks for setup, or when nothing boots.
void BootDevicePopupRun() {
  gEnterSetupRequest = false;
  Ignore(BootMenuPrepare());  // without entries the list still offers setup
  GopSetMode1024();           // the password prompt may have left the console's mode behind
  PageShow(gSkinNode);
  Ignore(BootMenuChoose());
  Ignore(PageLaunch([] {
    HookInvoke(HOOK_BOOT_MENU_SELECTION, BootMenuBootSelected);
    return EFI_SUCCESS;
  }));
  gEnterSetupRequest = true;
}

EFI_STATUS ShowFirstPage() {
  if (gAccessLevel == AccessLevel::User) return GraphicalSetupStart();
  const EFI_BOOT_MODE mode = GetBootMode();
  if (mode != BOOT_ON_FLASH_UPDATE && mode != BOOT_IN_RECOVERY_MODE) {
    RETURN_IF_ERROR(GraphicalSetupStart());
    if (ReadVariableAs<UINT8>(kUpdateRequestName, kUpdateRequestGuid) != 1) return EFI_SUCCESS;
  }
  UpdateUtilityMain();
  return EFI_SUCCESS;
}

EFI_STATUS GraphicalSession() {
  PageTreeBuild(gSkinNode, item::Screen(kBlackScreen));
  StartPageBuild();
  BootPriorityPopupBuild();
  BootMenuPopupBuild();

  const GraphicalPostServices services;
  if (gBootPhase == BootPhase::BootMenu) BootDevicePopupRun();
  gBootPhase = BootPhase::GraphicalSetup;
  RETURN_IF_ERROR(ShowFirstPage());
  DesktopRunMainLoop();
  return EFI_SUCCESS;
}

void GraphicalTeardown() {
  OverlayShutdown();
  PasswordPopupClear();
  PageShowEnd();
  PageTreeFreeAll();
  ScreenRootClose();
  GraphicalReleaseFonts();
}

EFI_STATUS RunInterface(MOUSE_DRIVER_PROTOCOL& mouse) {
  GraphicalLoadFonts();
  EFI_STATUS status = ScreenRootOpen(*gGraphicsOutput);
  if (!EFI_ERROR(status)) {
    CPointerAdapter pointer(mouse, gScreenWidth, gScreenHeight);
    status = GraphicalSession();
  }
  GraphicalTeardown();
  return status;
}

void ResetSystem() {
  constexpr UINT16 kResetControlPort = 0xCF9;
  constexpr UINT8 kFullResetWanted = 0x08;
  constexpr UINT8 kFullReset = 0x0E;

  HookInvoke(HOOK_BEFORE_RESET);
  if (PortRead8(kResetControlPort) & kFullResetWanted) return PortWrite8(kResetControlPort, kFullReset);
  gRuntimeServices->ResetSystem(EfiResetWarm, EFI_SUCCESS, 0, nullptr);
}

EFI_STATUS GraphicalMain() {
  GopLocate();
  auto* mouse = LocateProtocol<MOUSE_DRIVER_PROTOCOL>();
  if (!gGraphicsOutput || !mouse) return EFI_NOT_FOUND;
  // The password gate comes before every screen, the update utility's too.
  const bool modeSet = PrepareSetupOnce();
  // Where a policy waived the boot password, only now is it known who is there. A user may see another driver's forms.
  if (gAccessLevel == AccessLevel::User && gSendFormHandles.empty()) return EFI_ACCESS_DENIED;
  // Setting the mode again would only clear the screen that setting it has just cleared.
  if (!modeSet) GopSetMode1024();
  // Setup and its boot menu take the screen from the logo, and an image started from them finds it gone.
  BgrtInvalidateLogo();

  // Without the store, or its package, the pages do without pictures.
  const auto* images = LocateProtocol<IMAGE_RESOURCE_PROTOCOL>();
  if (images) Ignore(images->OpenPackage(&gToolkitImagePackageGuid));
  const EFI_STATUS status = RunInterface(*mouse);
  if (images) Ignore(images->ClosePackage(&gToolkitImagePackageGuid));

  GopClearScreen();
  GraphicalSetupEnd();
  if (gResetPending) ResetSystem();
  return status;
}

}  // namespace

void GraphicalSetupPrepare() { PrepareSetupOnce(); }

EFI_STATUS GraphicalSetupEnter() {
  PostTimerCancel();
  gSetupActive = true;
  SignOnStringsUpdate();
  const EFI_STATUS status = GraphicalMain();
  gSetupActive = false;
  return status;
}
