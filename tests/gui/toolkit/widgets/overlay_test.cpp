#include "platform/uefi/overlay.h"
#include "base/protocols.h"
#include "gui/toolkit/widgets/edit_box.h"
#include "tests/gui/toolkit/widgets/widget_bench.h"

namespace {

using BltPixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

constexpr gfx::Color kFrame = 0xFFF08040;
constexpr gfx::Color kBlue = 0xFF0000FF;
constexpr gfx::Color kRed = 0xFFFF0000;

// A blue panel of 300 x 100.
class FakeOverlayDriver : public OVERLAY_DRIVER_PROTOCOL {
 public:
  FakeOverlayDriver() : OVERLAY_DRIVER_PROTOCOL{} {
    Start = Call<&FakeOverlayDriver::SetRunning<true>>;
    Stop = Call<&FakeOverlayDriver::SetRunning<false>>;
    Show = Call<&FakeOverlayDriver::SetActive<true>>;
    Hide = Call<&FakeOverlayDriver::SetActive<false>>;
    SetMode = Call<&FakeOverlayDriver::TakeMode>;
    GetSize = Call<&FakeOverlayDriver::TellSize>;
    SetPosition = Call<&FakeOverlayDriver::TakePosition>;
    GetPosition = Call<&FakeOverlayDriver::TellPosition>;
    SetPointer = Call<&FakeOverlayDriver::TakePointer>;
    SetGraphicsOutput = Call<&FakeOverlayDriver::TakeOutput>;
    GetPicture = Call<&FakeOverlayDriver::FillPicture>;
  }

  EFI_STATUS PaintRed(UINTN x, UINTN y, UINTN width, UINTN height) {
    std::vector<BltPixel> pixels(width * height, {0, 0, 255, 0});
    return Output->Blt(Output, pixels.data(), EfiBltBufferToVideo, 0, 0, x, y, width, height, 0);
  }

  bool Running = false;
  UINT32 Width = 300;
  UINT32 Height = 100;
  OVERLAY_MODE Mode = OVERLAY_MODE_NONE;
  UINT32 X = 200;
  UINT32 Y = 500;
  MOUSE_DRIVER_PROTOCOL* Pointer = nullptr;
  EFI_GRAPHICS_OUTPUT_PROTOCOL* Output = nullptr;

 private:
  template <auto Method>
  static constexpr auto Call = host::Member<Method, OVERLAY_DRIVER_PROTOCOL>::Call;

  template <bool On>
  EFI_STATUS SetRunning() {
    return Running = On, EFI_SUCCESS;
  }
  template <bool On>
  EFI_STATUS SetActive() {
    return Active = On, EFI_SUCCESS;
  }
  EFI_STATUS TakeMode(OVERLAY_MODE mode) { return Mode = mode, EFI_SUCCESS; }
  EFI_STATUS TellSize(UINT32* width, UINT32* height) { return *width = Width, *height = Height, EFI_SUCCESS; }
  EFI_STATUS TakePosition(UINT32, UINT32 y, UINT32 x) { return X = x, Y = y, EFI_SUCCESS; }
  EFI_STATUS TellPosition(UINT32, UINT32* y, UINT32* x) { return *x = X, *y = Y, EFI_SUCCESS; }
  EFI_STATUS TakePointer(MOUSE_DRIVER_PROTOCOL* pointer) { return Pointer = pointer, EFI_SUCCESS; }
  EFI_STATUS TakeOutput(EFI_GRAPHICS_OUTPUT_PROTOCOL* output, UINTN) { return Output = output, EFI_SUCCESS; }
  EFI_STATUS FillPicture(BltPixel** pixels) {
    return std::fill_n(*pixels, 300 * 100, BltPixel{255, 0, 0, 0}), EFI_SUCCESS;
  }
};

EFI_STATUS EFIAPI ScriptedPosition(MOUSE_DRIVER_PROTOCOL*, INT32* x, INT32* y, INT32*) {
  *x = GetDesktopManager().PointerX;
  *y = GetDesktopManager().PointerY;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI AlwaysPressed(MOUSE_DRIVER_PROTOCOL*, MOUSE_EVENT* event) {
  return *event = MOUSE_EVENT_LEFT, EFI_SUCCESS;
}

class Overlay : public WidgetBench {
 protected:
  Overlay() {
    Add<CItemBase>(Root(), {ATTR_WIDTH(1024), ATTR_HEIGHT(768), ATTR_BACKGROUND_COLOR(gfx::kBlack)});
    auto* mouse = LocateProtocol<MOUSE_DRIVER_PROTOCOL>();
    mouse->GetPosition = ScriptedPosition;
    mouse->GetEvent = AlwaysPressed;
    EXPECT_EQ(OverlaySetState(OverlayInput::Text), EFI_NOT_FOUND);
    EXPECT_EQ(InstallProtocol<OVERLAY_DRIVER_PROTOCOL>(mDriver), EFI_SUCCESS);
  }
  ~Overlay() override {
    OverlayShutdown();
    EXPECT_FALSE(mDriver.Running || mDriver.Active || mDriver.Output);
  }

  gfx::Color ColorAt(INT32 x, INT32 y) {
    RunPass();
    return PixelAt(x, y);
  }

  FakeOverlayDriver mDriver;
};

TEST_F(Overlay, AFieldShowsThePanelWhileItIsEdited) {
  auto& field = AddOwned<CEditBoxWidget>(Root(), {ATTR_WIDTH(100), ATTR_HEIGHT(30)});
  field.SetQuestionData(NumberRange{0, 99, 1});
  field.SetValueFormat(VALUE_FORMAT_U8);
  field.SetBoundValue(WidgetValue::FromNumber(5));
  Focus(field);
  Click(*field.GetView());
  EXPECT_TRUE(mDriver.Running);
  EXPECT_EQ(mDriver.Mode, OVERLAY_MODE_DECIMAL);
  EXPECT_EQ(ColorAt(198, 480), kFrame);
  EXPECT_EQ(ColorAt(501, 601), kFrame);
  EXPECT_EQ(ColorAt(200, 500), kBlue);
  Drag(300, 490, 320, 490);
  EXPECT_TRUE(mDriver.Active);
  Click(900, 100);
  EXPECT_FALSE(mDriver.Active);
  EXPECT_EQ(ColorAt(300, 550), gfx::kBlack);

  OverlayToggle();
  EXPECT_EQ(OverlaySetState(OverlayInput::OtherNumber), EFI_SUCCESS);
  EXPECT_EQ(mDriver.Mode, OVERLAY_MODE_FULL);
  OverlayReset();
  EXPECT_EQ(mDriver.Mode, OVERLAY_MODE_NONE);
  EXPECT_EQ(ColorAt(300, 550), kBlue) << "the user asked for it";
  OverlayToggle();
  EXPECT_FALSE(mDriver.Active || OverlayIsShown());
}

TEST_F(Overlay, TheDriverDrawsInsideItsPanelOnly) {
  OverlayToggle();
  for (const auto& [x, y] : {std::pair<UINTN, UINTN>{195, 495}, {495, 595}, {0, 0}, {~UINTN{0} - 3, 550}}) {
    EXPECT_EQ(mDriver.PaintRed(x, y, 10, 10), EFI_SUCCESS);
  }
  EXPECT_EQ(ColorAt(204, 504), kRed);
  EXPECT_EQ(ColorAt(205, 504), kBlue);
  EXPECT_EQ(ColorAt(499, 599), kRed);
  EXPECT_EQ(ColorAt(200, 596), kBlue);

  std::vector<BltPixel> row(8);
  EXPECT_EQ(mDriver.Output->Blt(mDriver.Output, row.data(), EfiBltVideoToBltBuffer, 494, 599, 0, 0, 8, 1, 0),
            EFI_SUCCESS);
  EXPECT_TRUE(row[0].Blue == 255 && row[5].Red == 255 && row[6].Red == 0);

  EXPECT_EQ(mDriver.Output->Blt(mDriver.Output, nullptr, EfiBltBufferToVideo, 0, 0, 0, 0, 0, 0, 0), EFI_SUCCESS);
  EXPECT_EQ(ColorAt(300, 550), gfx::kBlack);
  EXPECT_EQ(mDriver.PaintRed(0, 0, 300, 100), EFI_SUCCESS);
  EXPECT_EQ(ColorAt(300, 550), kRed);
}

TEST_F(Overlay, APanelLargerThanAnyScreenIsNotShown) {
  // Its pixels would not fit the 32 bits of the size that a panel's width and height multiply to.
  std::tie(mDriver.Width, mDriver.Height) = std::pair(65536u, 65537u);
  OverlayToggle();
  EXPECT_EQ(mDriver.PaintRed(0, 0, 300, 100), EFI_SUCCESS);
  EXPECT_EQ(ColorAt(300, 550), gfx::kBlack);
  EXPECT_EQ(ColorAt(198, 480), gfx::kBlack);
}

TEST_F(Overlay, TheDriverSeesThePointerOverItsPanelUnlessTheFrameIsDragged) {
  OverlayToggle();
  MOUSE_DRIVER_PROTOCOL* const pointer = mDriver.Pointer;
  const auto seenAt = [&](INT32 x, INT32 y) {
    MovePointer(x, y);
    INT32 seenX = -1, seenY = -1, z = 0;
    MOUSE_EVENT event = MOUSE_EVENT_RIGHT;
    const bool hit = OverlayHitTest(x, y);
    EXPECT_EQ(mDriver.Pointer, hit ? pointer : nullptr);
    EXPECT_EQ(pointer->GetPosition(pointer, &seenX, &seenY, &z), hit ? EFI_SUCCESS : EFI_NOT_READY);
    EXPECT_EQ(pointer->GetEvent(pointer, &event), hit ? EFI_SUCCESS : EFI_NOT_READY);
    EXPECT_TRUE(hit ? seenX == x && event == MOUSE_EVENT_LEFT : seenX == 0 && event == MOUSE_EVENT_NONE);
    return hit;
  };
  EXPECT_TRUE(seenAt(201, 550));
  EXPECT_FALSE(seenAt(200, 550));
  EXPECT_FALSE(seenAt(300, 490));
  PressButton();
  EXPECT_FALSE(seenAt(300, 550));
  MovePointer(1000, 2);
  ReleaseButton();
  EXPECT_EQ(std::pair(mDriver.X, mDriver.Y), std::pair(722u, 20u));
  EXPECT_TRUE(seenAt(800, 50));

  OverlayHide();
  MOUSE_EVENT event = MOUSE_EVENT_NONE;
  EXPECT_EQ(pointer->GetEvent(pointer, &event), EFI_UNSUPPORTED);
}

}  // namespace
