#pragma once

#include "gui/toolkit/desktop.h"
#include "platform/uefi/mouse.h"

// The firmware's mouse driver as the desktop's pointer device, for as long as the object lives.
class CPointerAdapter final : public CPointerDevice {
 public:
  CPointerAdapter(MOUSE_DRIVER_PROTOCOL& mouse, UINT32 width, UINT32 height);
  ~CPointerAdapter() override;

  EFI_STATUS Poll(POINTER_DEVICE_STATE& state) override;
  void OnMainLoopPass() override { mMouse.EndPass(this); }

  bool IsBusy() { return mMouse.IsBusy(this); }
  void SetVisible(bool visible);
  // Around another program's use of the mouse.
  void Suspend();
  void Resume();

 private:
  struct Report {
    INT32 X = 0;
    INT32 Y = 0;
    MOUSE_EVENT Event = MOUSE_EVENT_NONE;

    bool operator==(const Report&) const = default;
  };

  Report Read();

  MOUSE_DRIVER_PROTOCOL& mMouse;
  Report mLast;
};

// Null outside a graphical run.
extern CPointerAdapter* gPointerAdapter;

// Readings that take time wait while this is true.
inline bool PointerIsBusy() { return gPointerAdapter && gPointerAdapter->IsBusy(); }
