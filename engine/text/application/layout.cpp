#include "engine/text/application/layout.h"

#include <algorithm>

#include "engine/text/screen/attributes.h"
#include "engine/text/screen/screen.h"

namespace {

constexpr FrameLayout gFrameLayout100 = {{
    {FRAME_TYPE_TITLE, 100, 1, 0, 0, kInkWhite, kPaperBlue},
    {FRAME_TYPE_PAGE_TABS, 100, 1, 1, 0, kInkLightGrey, kPaperBlue},
    {FRAME_TYPE_MAIN, 64, 26, 3, 1, kInkBlue, kPaperLightGrey},
    {FRAME_TYPE_HELP, 32, 11, 3, 67, kInkBlue, kPaperLightGrey},
    {FRAME_TYPE_LEGEND, 32, 13, 16, 67, kInkBlue, kPaperLightGrey},
    {FRAME_TYPE_BOTTOM, 100, 1, 30, 0, kInkLightGrey, kPaperBlue},
}};

constexpr FrameLayout gFrameLayout80 = {{
    {FRAME_TYPE_TITLE, 80, 1, 0, 0, kInkWhite, kPaperBlue},
    {FRAME_TYPE_PAGE_TABS, 80, 1, 1, 0, kInkLightGrey, kPaperBlue},
    {FRAME_TYPE_MAIN, 51, 20, 3, 1, kInkBlue, kPaperLightGrey},
    {FRAME_TYPE_HELP, 25, 9, 3, 54, kInkBlue, kPaperLightGrey},
    {FRAME_TYPE_LEGEND, 25, 9, 13, 54, kInkBlue, kPaperLightGrey},
    {FRAME_TYPE_BOTTOM, 80, 1, 23, 0, kInkLightGrey, kPaperBlue},
}};

constexpr UINTN kPromptColumns100 = 37;
constexpr UINTN kPromptColumns80 = 24;

}  // namespace

const FrameLayout* gFrameLayout = &gFrameLayout80;
UINTN gTuiPromptColumnWidth = kPromptColumns80;

const FRAME_LAYOUT_ROW& FrameLayoutRow(FRAME_TYPE type) {
  return *std::ranges::find(*gFrameLayout, type, &FRAME_LAYOUT_ROW::Type);
}

void TuiLayoutApplyColumns() {
  ScreenSetTextMode();
  const bool wide = gScreenColumns == kScreenMaxColumns;
  gFrameLayout = wide ? &gFrameLayout100 : &gFrameLayout80;
  gTuiPromptColumnWidth = wide ? kPromptColumns100 : kPromptColumns80;
}
