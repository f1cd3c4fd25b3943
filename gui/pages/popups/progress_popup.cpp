#include "gui/pages/popups/progress_popup.h"

#include "base/format.h"
#include "engine/core/hii_strings.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/pointer_adapter.h"
#include "gui/pages/popups/popup_skin.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

constexpr auto kTitle = Style(kPopupTitle, At(225, 254), Width(600));
constexpr auto kText = Style(kBodyText, At(225, 304), Width(600));
constexpr auto kPercent = Style(kBodyText, At(300, 404), Width(400), kCentered);
constexpr auto kBar = Style(At(300, 450), Size(400, 30));

struct {
  std::u16string Title;
  std::u16string Text;
  std::u16string Line;
  UINTN Percent = 0;
} gProgress;

PAGE_ITEM_NODE* gProgressRoot;

void ProgressPopupBuild() {
  // Esc must not take it away from under the operation.
  PageTreeBuild(gProgressRoot, BandPopup(350,
                                         {
                                             Label(kTitle, [] { return gProgress.Title; }),
                                             Label(kText, [] { return gProgress.Text; }),
                                             Label(kPercent, [] { return gProgress.Line; }),
                                             Progress(kBar, [] { return gProgress.Percent; }),
                                         })
                                   .OnCancel([] {}));
}

void Close() {
  gPointerAdapter->SetVisible(true);
  PageTreeFree(gProgressRoot);
  PageShowCurrent();
}

}  // namespace

void ProgressPopup(ProgressBoxOperation operation, const CHAR16* title, const CHAR16* text, UINTN percent) {
  switch (operation) {
    case ProgressBoxOperation::Open:
      gProgress = {};
      gPointerAdapter->SetVisible(false);
      break;
    case ProgressBoxOperation::Update:
      gProgress.Line = FormatWideString(GetHiiString(kStrProgressPercent), static_cast<UINT8>(percent));
      break;
    case ProgressBoxOperation::Close: return Close();
    default: return;
  }
  if (title) gProgress.Title = title;
  if (text) gProgress.Text = text;
  gProgress.Percent = percent;
  if (!gProgressRoot) ProgressPopupBuild();
  PageTreeRefreshValues(gProgressRoot);
  PageDrawOnce(*gProgressRoot);
}

EFI_STATUS EFIAPI ProgressPopupCallback(ProgressBoxOperation operation, const CHAR16* title, const CHAR16* text,
                                        const CHAR16*, UINTN percent, void** box, POPUP_HOT_KEY*) {
  if (!gSystemTable->ConOut) return EFI_NOT_READY;
  if (operation == ProgressBoxOperation::Update && !box) return EFI_UNSUPPORTED;
  ProgressPopup(operation, title, text, percent);
  return EFI_SUCCESS;
}
