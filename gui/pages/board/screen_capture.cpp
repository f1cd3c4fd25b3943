#include "gui/pages/board/screen_capture.h"

#include "base/format.h"
#include "engine/core/hii_strings.h"
#include "engine/text/images/bmp_file.h"
#include "gui/pages/board/usb_files.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/popups/message_box.h"
#include "gui/pages/popups/popup_skin.h"
#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/screen_root.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

constexpr auto kTitle = Style(kPopupTitle, At(256, kBandTop + 18), Width(512));
constexpr auto kRule = Style(kPopupRule, At(256, kBandTop + 46));
constexpr auto kDrives = Style(kPopupList, At(256, kBandTop + 64), Size(512, 150));
constexpr auto kCancel = Style(kPopupButton, At(638, kBandTop + 232));

bool gCaptureBusy;

// False without memory.
PoolBuffer EncodeBmp(const gfx::Bitmap& screen) {
  const auto header = BMP_FILE_HEADER::For(screen.Width(), screen.Height(), 8 * sizeof(gfx::Pixel));
  PoolBuffer file = PoolBuffer::Allocate(header.FileSize);
  if (!file) return {};

  MutableBytes rest = file.Span();
  const auto append = [&rest](Bytes bytes) {
    CopyBytes(rest, bytes);
    rest = rest.subspan(bytes.size());
  };
  append(BytesOf(header));
  for (int y = screen.Height(); y-- > 0;) append(ElementBytes(std::span(screen.Row(y), screen.Width())));
  return file;
}

// The pointer is the user's hand, not part of the page: the screen is composed once without it.
PoolBuffer EncodeScreenWithoutPointer() {
  CRenderManager& screen = GetRenderManager();
  CView* pointer = GetScreenRoot() ? &GetScreenRoot()->GetPointerView() : nullptr;
  const bool pointerShown = pointer && pointer->GetVisible();
  if (pointerShown) pointer->SetVisible(false);
  screen.UpdateScreen();
  PoolBuffer file = EncodeBmp(screen.GetScreenBitmap());
  if (pointerShown) pointer->SetVisible(true);
  return file;
}

const UsbDrive* ChooseDrive(const std::vector<UsbDrive>& drives) {
  const UsbDrive* chosen = nullptr;
  Texts labels;
  for (const UsbDrive& drive : drives) labels.push_back(drive.Label);
  const auto rows = [&labels] { return labels; };
  const auto choose = [&](UINTN row) {
    chosen = &drives[row];
    PageEndModal();
  };
  PAGE_ITEM_NODE* popup = nullptr;
  PageRunModal(PageTreeBuild(popup, BandPopup(286, {
                                                       Label(kTitle, kStrCaptureChooseDrive),
                                                       Separator(kRule),
                                                       List(kDrives, rows, choose),
                                                       Button(kCancel, kStrCancel, PageEndModal),
                                                   })));
  PageTreeFree(popup);
  return chosen;
}

void ReportFailure(UINT16 reason) { MsgBoxShow({kStrCaptureFailed, reason}); }

void ScreenCaptureSave(const USB_DRIVE_LIST& drives, const UsbDrive& drive, Bytes file) {
  EFI_TIME now{};
  Ignore(gRuntimeServices->GetTime(&now, nullptr));
  const std::u16string path = FormatWideString(u"%s%02d%02d%02d%02d%02d%02d.BMP", drive.Name, now.Year % 100, now.Month,
                                               now.Day, now.Hour, now.Minute, now.Second);
  switch (UsbFileSave(drives, path, file)) {
    case UsbSaveResult::NotCreated: return ReportFailure(kStrDriveNotSupported);
    case UsbSaveResult::NotWritten: return ReportFailure(kStrDriveFull);
    case UsbSaveResult::Saved:
      MsgBoxShowWithText(GetHiiString(kStrCaptureSaved), GetHiiString(kStrCaptureSavedIn) + u' ' + path);
  }
}

void CaptureScreen() {
  // A list of its own: the page under the pop-up may be using gUsbDriveList.
  const USB_DRIVE_LIST drives = UsbDriveListBuild();
  if (drives.UsbDrives.empty()) return ReportFailure(kStrCaptureNoDrive);
  const PoolBuffer file = EncodeScreenWithoutPointer();
  if (!file) return ReportFailure(kStrDriveFull);
  if (const UsbDrive* drive = ChooseDrive(drives.UsbDrives)) ScreenCaptureSave(drives, *drive, file);
}

}  // namespace

void ScreenCaptureHotKeyF12() {
  if (gCaptureBusy) return;
  PAGE_ITEM_NODE* const returnPage = gShownPage;
  PAGE_ITEM_NODE* const returnFocus = gFocusDescriptor;
  gCaptureBusy = true;
  CaptureScreen();
  gCaptureBusy = false;
  PageShow(returnPage, returnFocus);
}
