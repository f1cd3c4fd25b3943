#pragma once

#include <gtest/gtest.h>

#include "gui/toolkit/desktop.h"
#include "gui/toolkit/view.h"
#include "tests/support/machine.h"
#include "tests/support/shown_texts.h"

// The toolkit on a machine of its own, 1024 x 768, with fonts and images but no pages. Build widgets under Root(), then
// act as a person would: each action runs the loop until the screen shows its result. A pass takes about 20 ms of the
// machine's time.
class ToolkitTest : public testing::Test, public PressesKeys<ToolkitTest> {
 protected:
  ToolkitTest();
  ~ToolkitTest() override;

  CView* Root() const;

  void RunPass();
  void Wait(UINT32 milliseconds);
  // Until no animation runs and nothing is left to draw. Fails the test when that doesn't happen.
  void Settle();

  void PressKey(Key key) { machine.Queue(key), Deliver(); }
  friend PressesKeys;

  void MovePointer(INT32 x, INT32 y);
  void PressButton();
  void ReleaseButton();
  void Click(INT32 x, INT32 y);
  // In the middle.
  void Click(const CView& view);
  void Click(std::u16string_view shownText);
  // In two moves, so without a fling.
  void Drag(INT32 fromX, INT32 fromY, INT32 toX, INT32 toY);
  // Positive is up.
  void TurnWheel(int notches);
  void Report(const POINTER_DEVICE_STATE& state);

  // See also ShownTexts and FindShownText.
  bool Shows(std::u16string_view text) const { return FindShownText(text).has_value(); }
  // Of the machine's display, made opaque.
  gfx::Color PixelAt(INT32 x, INT32 y) const;
  // All that went to the display so far.
  UINT64 PixelsCopied() { return machine.Firmware().Screen.PixelsWritten(); }

  Machine machine;

 private:
  class ScriptedPointer : public CPointerDevice {
   public:
    EFI_STATUS Poll(POINTER_DEVICE_STATE& state) override;

    std::optional<POINTER_DEVICE_STATE> Next;
  };

  void Deliver();

  ScriptedPointer mPointer;
};
