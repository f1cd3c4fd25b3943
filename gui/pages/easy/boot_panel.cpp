#include "gui/pages/easy/boot_panel.h"

#include "engine/core/options/boot_options.h"
#include "gui/pages/board/start_page.h"
#include "gui/pages/easy/easy_skin.h"
#include "gui/pages/easy/tuning_panel.h"
#include "gui/pages/model/boot_order_edit.h"
#include "gui/pages/model/field_items.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/page_bars.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/reorder_list.h"
#include "resources/images.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;
using namespace skin::easy;

constexpr INT32 kPanelTop = 310;
constexpr INT32 kExpandedPanelTop = 80;
constexpr INT32 kListTop = 64;
constexpr INT32 kPanelBottom = 614;

constexpr auto kPanel = Style(At(727, kPanelTop), Size(297, kPanelBottom - kPanelTop));
constexpr auto kTitle = Style(kHeading, At(13, 10), ATTR_WIDTH(160));
constexpr auto kDragHint = Style(kHint, At(13, 41), Size(275, 18));
constexpr auto kSwitchAll = Style(kButton, At(173, 5), Size(114, 32));
constexpr auto kList = Style(At(10, kListTop), Size(277, kPanelBottom - kPanelTop - kListTop), ATTR_ORIENTATION(0),
                             ATTR_LAYOUT_VALUE_6(0), ATTR_EXTENT_EXTRA(10));

constexpr auto kTile =
    Style(kButton, Size(277, 60), ATTR_TEXT_AUTO_HEIGHT(true), ATTR_ICON_SIZE(48), ATTR_TEXT_HORIZONTAL_ALIGN(0),
          FocusInk(theme::kText), BoxFill(theme::kField, theme::kAccentSoft),
          Border(theme::kOutlineInactive, theme::kAccentStrong, theme::kAccentStrong, theme::kOutlineInactive));
constexpr auto kBootMenu = Style(Icon(kImageBootMenu, kImageBootMenuLit), kTile, At(737, 623), Size(277, 56),
                                 Font(theme::kFontField), ATTR_BOX_BORDER_COLOR(theme::kOutline));

bool gSyBootExpanded;

Item Entry(const BOOT_OPTION_RECORD& option) {
  const auto [plain, lit] = BootOptionIcon(option);
  const auto icon = Style(Icon(plain, lit), ATTR_ICON_SIZE(48));
  Item entry = Captioned(WIDGET_TYPE_TEXT_BUTTON, kTile, BootOptionGetName(option));
  entry.ExtraAttributes.assign(icon.begin(), icon.end());
  return entry;
}

void SyBootListOnReorder(PAGE_ITEM_NODE& list) { gFocusDescriptor = &list; }

void FitToExpansion() {
  CView* tuning = PageNodeFindByKey(gSyPageRoot, kTuningPanel)->View;
  CView* panel = PageNodeFindByKey(gSyPageRoot, kPanel)->View;
  auto* list = PageNodeFindByKey(gSyPageRoot, kList)->Widget<CReorderListContainer>();
  const INT32 top = gSyBootExpanded ? kExpandedPanelTop : kPanelTop;
  tuning->SetVisible(!gSyBootExpanded);
  panel->SetY(ScaleY(top));
  panel->SetHeight(ScaleY(kPanelBottom - top));
  list->GetView()->SetHeight(ScaleY(kPanelBottom - top - kListTop));
  list->ResetLayout();
}

void SyBootSwitchAll() {
  gSyBootExpanded = !gSyBootExpanded;
  FitToExpansion();
}

}  // namespace

BootIcon BootOptionIcon(const BOOT_OPTION_RECORD& option) {
  using enum BbsDeviceType;
  const bool onDisc = option.Path.Find(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP).has_value();
  switch (option.IsLegacy() ? option.LegacyType() : onDisc ? CdRom : HardDisk) {
    case Floppy: return {kImageBootFloppy, kImageBootFloppyLit};
    case CdRom: return {kImageBootDisc, kImageBootDiscLit};
    case Usb: return {kImageBootUsb, kImageBootUsbLit};
    default: return {kImageBootDisk, kImageBootDiskLit};
  }
}

Item BootPanel() {
  gSyBootExpanded = false;
  return Group(kPanel, {

                           Label(kTitle, kStrEasyBootPriority),
                           Label(kDragHint, kStrEasyBootHint),
                           BarButton(kSwitchAll, kStrSwitchAll, SyBootSwitchAll),
                           OrderList(kList, BootOrderListed, BootOrderEditSet).OnActivate(SyBootListOnReorder),
                       });
}

Item BootMenuButton() { return BarButton(kBootMenu, kStrBootMenuButton, BootMenuPopupShow); }

void SyBootListBuild() {
  PAGE_ITEM_NODE& list = *PageNodeFindByKey(gSyPageRoot, kList);
  PageNodeRemoveChildren(list);
  for (const UINT16 number : BootOrderListed()) PageNodeAppendChild(list, Entry(*BootOptionFind(number)));
  if (!list.View) return;
  list.Mark(PAGE_UPDATE_RECREATE);
  PageTreeApplyUpdates(&list);
  FitToExpansion();
}
