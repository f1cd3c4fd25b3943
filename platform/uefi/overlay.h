#pragma once

#include "platform/uefi/graphics.h"
#include "platform/uefi/mouse.h"

enum OVERLAY_MODE : UINT32 { OVERLAY_MODE_NONE = 0, OVERLAY_MODE_DECIMAL = 1, OVERLAY_MODE_FULL = 3 };

// Another driver's on-screen panel, such as a keyboard. Positions are in screen pixels, y before x.
struct OVERLAY_DRIVER_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3");
  using This = OVERLAY_DRIVER_PROTOCOL*;

  EFI_STATUS(EFIAPI* Start)(This);
  void* Reserved1[2];
  EFI_STATUS(EFIAPI* Show)(This);
  EFI_STATUS(EFIAPI* Hide)(This);
  void* Reserved5[2];
  EFI_STATUS(EFIAPI* SetMode)(This, OVERLAY_MODE mode);
  EFI_STATUS(EFIAPI* GetSize)(This, UINT32* width, UINT32* height);
  EFI_STATUS(EFIAPI* SetPosition)(This, UINT32 index, UINT32 y, UINT32 x);
  EFI_STATUS(EFIAPI* GetPosition)(This, UINT32 index, UINT32* y, UINT32* x);
  EFI_STATUS(EFIAPI* SetPointer)(This, MOUSE_DRIVER_PROTOCOL* pointer);
  BOOLEAN Active;  // while the panel is shown
  EFI_STATUS(EFIAPI* Stop)(This);
  EFI_STATUS(EFIAPI* SetGraphicsOutput)(This, EFI_GRAPHICS_OUTPUT_PROTOCOL* output, UINTN count);
  void* Reserved15;
  // Fills the buffer with the whole panel, or points at a picture of its own.
  EFI_STATUS(EFIAPI* GetPicture)(This, EFI_GRAPHICS_OUTPUT_BLT_PIXEL** pixels);
};
static_assert(offsetof(OVERLAY_DRIVER_PROTOCOL, Show) == 24);
static_assert(offsetof(OVERLAY_DRIVER_PROTOCOL, SetMode) == 56);
static_assert(offsetof(OVERLAY_DRIVER_PROTOCOL, Active) == 96);
static_assert(offsetof(OVERLAY_DRIVER_PROTOCOL, GetPicture) == 128);
