// What certain of the board's forms show beyond a prompt and a value.
#include "gui/pages/advanced/advanced_page.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/live_refresh.h"
#include "gui/pages/model/form_skin.h"
#include "gui/pages/model/page_tree.h"

namespace {

using namespace item;
using namespace skin;

constexpr auto kReadout = Style(ATTR_HEIGHT(28), Font(theme::kFontSmall));
constexpr UINT16 kChannelImages[] = {kImageChannelA, kImageChannelB, kImageChannelC, kImageChannelD};
constexpr INT32 kChannelWidth = 50;
constexpr INT32 kSingleWidth = 60;

constexpr auto kModuleCaption = Style(form::kTextPrompt, Width(250));
constexpr auto kModuleValue = Style(form::kPrompt);

// Puts a read-out just before the row's last child, so repeated calls keep the columns in order
// between prompt and value. The row must already have both. The text function holds a reference to
// the control record, which must outlive the box.
void AddReadout(PAGE_ITEM_NODE& row, UINT8 column, UINT16 image, INT32 width) {
  SETUP_CONTROL_RECORD& control = *row.Control;
  const auto text = [&control, column] { return FormatDramValue(control.Prompt, column); };
  Item box = Captioned(WIDGET_TYPE_CAPTIONED_IMAGE, kReadout, text).With(Picture(image)).With(ATTR_WIDTH(width));
  box.RefreshCountdown = box.RefreshInterval = kReadoutSeconds;
  PageNodeInsertChild(row, row.Children.size() - 1, std::move(box).As(ITEM_CLASS_DRAM_VALUE).For(control));
}

// They take their room from the prompt, so that the values stay in one column.
void AddReadouts(PAGE_ITEM_NODE& row, UINT8 lastColumn) {
  // kDramVoltageColumn, 255, lies beyond the four channel images and so selects the single
  // read-out. A last column of 1 gives two boxes and takes 2 * 50 = 100 from the prompt; a voltage
  // takes 60.
  const bool perChannel = lastColumn < std::size(kChannelImages);
  const INT32 room = perChannel ? (lastColumn + 1) * kChannelWidth : kSingleWidth;
  row.Children.front()->ExtraAttributes.push_back(ATTR_WIDTH(form::kPromptWidth - room));
  if (!perChannel) return AddReadout(row, lastColumn, kImageReadout, kSingleWidth);
  for (UINT8 column = 0; column <= lastColumn; ++column) AddReadout(row, column, kChannelImages[column], kChannelWidth);
}

}  // namespace

// Call this once for a row that has a control, after its children are made: a second call would
// add the read-outs again.
void AdvancedPageDecorateRow(PAGE_ITEM_NODE& row) {
  const SETUP_CONTROL_RECORD& control = *row.Control;
  const auto isOn = [&control](UINT16 formId) { return PageGetRecord(control.Page) == SetupPageFindByFormId(formId); };

  if (control.Kind == CONTROL_KIND_ONE_OF || control.Kind == CONTROL_KIND_STRING) {
    // Prompts are looked up only on these two forms; elsewhere the row stays as it is.
    if (!isOn(kTuningFormId) && !isOn(kTimingsFormId)) return;
    if (const auto lastColumn = IsDramTimingItem(control.Prompt)) AddReadouts(row, *lastColumn);
  } else if (control.Kind == CONTROL_KIND_TEXT && row.Children.size() == 2 && isOn(kModuleInformationFormId)) {
    // Only the styles change here; the prompt and value nodes stay in place.
    row.Children.front()->Key = kModuleCaption;
    row.Children.back()->Key = kModuleValue;
  }
}
