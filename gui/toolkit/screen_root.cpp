#include "gui/toolkit/screen_root.h"

#include "gui/toolkit/desktop.h"
#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/screen_surface.h"
#include "gui/toolkit/text/pointer_image.h"
#include "gui/toolkit/text/tooltip.h"
#include "gui/toolkit/ui_scale.h"
#include "platform/uefi/graphics.h"

namespace {

CScreenRoot* gScreenRoot = nullptr;

}  // namespace

CScreenRoot::CScreenRoot(CView* screenView)
    : CUiObject(screenView),
      mTooltip(&Create<CTooltip>(screenView)),
      mPointerView(Create<CPointerImage>(screenView).GetView()) {
  GetView()->SetSize(gScreenWidth, gScreenHeight);
  mPointerView->SetPosition(gScreenWidth / 2, gScreenHeight / 2);
}

EFI_STATUS ScreenRootOpen(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics) {
  if (gScreenRoot) ScreenRootClose();
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *graphics.Mode->Info;
  SetScreenSize(static_cast<INT32>(mode.HorizontalResolution), static_cast<INT32>(mode.VerticalResolution));
  GetScreenSurface() = {.Graphics = &graphics, .BackBuffer = {}};
  DesktopInit();

  const Ref<CView> screenView(new CView(nullptr));
  screenView->SetSize(gScreenWidth, gScreenHeight);
  if (!GetRenderManager().Open(screenView)) return EFI_OUT_OF_RESOURCES;
  gScreenRoot = &Create<CScreenRoot>(screenView.Get());
  return EFI_SUCCESS;
}

void ScreenRootClose() {
  gScreenRoot = nullptr;
  GetRenderManager().Close();
  GetScreenSurface().BackBuffer = {};
  GetDesktopManager().PointerDevice = nullptr;
}

CScreenRoot* GetScreenRoot() { return gScreenRoot; }

CView* GetRootView() { return gScreenRoot ? gScreenRoot->GetView() : nullptr; }
