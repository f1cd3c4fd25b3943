#pragma once

#include "platform/uefi/types.h"

enum MOUSE_EVENT : UINT32 {
  MOUSE_EVENT_NONE = 0,
  MOUSE_EVENT_RIGHT = 1,
  MOUSE_EVENT_DOUBLE_CLICK = 4,
  MOUSE_EVENT_LEFT = 6,
  MOUSE_EVENT_WHEEL_UP = 7,
  MOUSE_EVENT_WHEEL_DOWN = 10,
};

inline constexpr UINT32 kMouseSpeed = 3;

enum MOUSE_CURSOR_MODE : UINT32 { MOUSE_CURSOR_HIDDEN = 0, MOUSE_CURSOR_DRAWN_BY_CALLER = 2 };

// The firmware's mouse driver. Positions are in screen pixels.
struct MOUSE_DRIVER_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("C7A7030C-C3D8-45EE-BED9-5D9E76762953");
  using This = MOUSE_DRIVER_PROTOCOL*;

  UINT8 Version;
  EFI_STATUS(EFIAPI* Update)(This);
  EFI_STATUS(EFIAPI* SetArea)(This, UINT32 x, UINT32 y, UINT32 width, UINT32 height);
  EFI_STATUS(EFIAPI* Start)(This);
  EFI_STATUS(EFIAPI* Suspend)(This);
  void* Reserved5;
  EFI_STATUS(EFIAPI* GetPosition)(This, INT32* x, INT32* y, INT32* z);
  void* Reserved7;
  EFI_STATUS(EFIAPI* SetSpeed)(This, UINT32 speed);
  EFI_STATUS(EFIAPI* GetEvent)(This, MOUSE_EVENT* event);
  void* Reserved10[2];
  EFI_STATUS(EFIAPI* Stop)(This);
  void* Reserved13[3];
  EFI_STATUS(EFIAPI* SetCursorMode)(This, MOUSE_CURSOR_MODE mode);
  void* Reserved17[2];
  // These two are given the caller's pointer adapter in place of the interface.
  BOOLEAN(EFIAPI* IsBusy)(void* adapter);
  void(EFIAPI* EndPass)(void* adapter);
};
static_assert(offsetof(MOUSE_DRIVER_PROTOCOL, GetPosition) == 48);
static_assert(offsetof(MOUSE_DRIVER_PROTOCOL, GetEvent) == 72);
static_assert(offsetof(MOUSE_DRIVER_PROTOCOL, SetCursorMode) == 128);
static_assert(offsetof(MOUSE_DRIVER_PROTOCOL, EndPass) == 160);
