#pragma once

#include "gui/toolkit/ui_object.h"

class CTooltip;
struct EFI_GRAPHICS_OUTPUT_PROTOCOL;

inline constexpr UINT16 POINTER_IMAGE_NORMAL = 2560;
inline constexpr UINT16 POINTER_IMAGE_CLICKABLE = 2561;

// The delegate of the root view, which every page and pop-up is built under. The tooltip and the pointer lie above it.
class CScreenRoot final : public CUiObject {
 public:
  explicit CScreenRoot(CView* screenView);

  CTooltip& GetTooltip() const { return *mTooltip; }
  CView& GetPointerView() const { return *mPointerView; }

 private:
  CTooltip* mTooltip;
  CView* mPointerView;
};

// Brings the toolkit up on the output's present mode: the screen's size and scale, the screen surface, the screen
// root, the render manager and the pointer tracker. What an earlier run left is closed first. The caller gives the
// desktop manager its pointer device, and loads the fonts. Fails without memory for the screen's bitmap.
EFI_STATUS ScreenRootOpen(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics);
// Destroys every view and widget on the screen, and forgets the pointer device.
void ScreenRootClose();

// Both are null while the toolkit is closed.
CScreenRoot* GetScreenRoot();
CView* GetRootView();
