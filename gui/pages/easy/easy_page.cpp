#include "gui/pages/easy/easy_page.h"

#include "gui/pages/board/board_info.h"
#include "gui/pages/board/fan_control.h"
#include "gui/pages/board/start_page.h"
#include "gui/pages/easy/boot_panel.h"
#include "gui/pages/easy/monitor_panels.h"
#include "gui/pages/easy/summary_panels.h"
#include "gui/pages/easy/tuning_panel.h"
#include "gui/pages/function_keys.h"
#include "gui/pages/model/boot_order_edit.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/page_bars.h"
#include "gui/toolkit/widgets/animated_icon.h"
#include "resources/images.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

constexpr UINT16 kCornerFrames = 28;

constexpr auto kRoot = Style(kFullScreen);
constexpr auto kLowerCorner = Style(At(0, 688), Size(370, 80));
constexpr auto kUpperCorner = Style(At(654, 0), Size(370, 80));
constexpr auto kDefaultsButton = Style(kBarButton, Icon(kImageDefaults, kImageDefaultsLit));
constexpr auto kSaveButton = Style(kBarButton, Icon(kImageSaveAndExit, kImageSaveAndExitLit));
constexpr auto kAdvancedButton = Style(kBarButton, Icon(kImageModeSwitch, kImageModeSwitchLit));

Item Layout() {
  return Screen(kRoot, {
                           Backdrop(kImageEasyPanels, kStrSyMode),
                           Widget(WIDGET_TYPE_ANIMATED_ICON, kLowerCorner),
                           Widget(WIDGET_TYPE_ANIMATED_ICON, kUpperCorner),
                           TopBar({}),
                           InformationPanel(),
                           SensorPanels(),
                           MemoryPanel(),
                           StoragePanel(),
                           FanPanels(),
                           TuningPanel(),
                           BootPanel(),
                           BootMenuButton(),
                           BottomBar({
                               BarButton(kDefaultsButton, kStrDefaultButton, LoadOptimizedHotKeyF5),
                               BarButton(kSaveButton, kStrSaveAndExitButton, SaveHotKeyF10),
                               Button(kAdvancedButton, kStrAdvancedModeButton, SyPageLeave),
                           }),
                           FaqPanel(),
                       });
}

CAnimatedIconWidget& Corner(StyleKey key) {
  return *PageNodeFindByKey(gSyPageRoot, key)->Widget<CAnimatedIconWidget>();
}

void SyIconAnimationTick(UINT64 ticks) {
  Corner(kLowerCorner).SetIconId(kImageLowerCorner + ticks % kCornerFrames);
  Corner(kUpperCorner).SetIconId(kImageUpperCorner + ticks % kCornerFrames);
}

// One icon's ticks step both.
void AnimateCorners(bool on) {
  CAnimatedIconWidget& leader = Corner(kLowerCorner);
  leader.SetTurning(false);
  leader.SetStyle(CAnimatedIconWidget::Style::Medium);
  leader.SetTickCallback(SyIconAnimationTick);
  leader.Animate(on);
  SyIconAnimationTick(0);
}

void ShowFanCurve() {
  FanTableInit();
  SyMiniFanGraphRefresh();
}

}  // namespace

void SyPagePrepare() {
  SyTuningSync();
  SyTuningRead();
  PageTreeFree(gSyPageRoot);
}

void SyPageRefresh() {
  if (!gSyPageRoot) PageTreeBuild(gSyPageRoot, Layout().OnTimer(SyPageMonitorTick));
  SyBootListBuild();
  SyKlvsRefresh(false);
  SyTuningSync();
  SyTuningRead();
  PageTreeRefreshValues(gSyPageRoot);
  PageMakeCurrent(gSyPageRoot);

  SyTuningShow();
  ShowFanCurve();
  SyPageReadAll();
  SyFanIconsAnimate(true);
  AnimateCorners(true);
}

void SyPageLeave() {
  SyFanIconsAnimate(false);
  AnimateCorners(false);
  SyBootOrderToCache();
  SyTuningCommit();

  gCurrentPage = gAdvancedPageRoot;
  gFocusDescriptor = gAdvancedTabFocus ? gAdvancedTabFocus : gAdvancedPageRoot;
  PageTreeRefreshValues(gCurrentForm);
  PageShowCurrent();
}

void SyPageShowDefaults() {
  SyBootListBuild();
  SyKlvsRefresh(true);
  SyTuningRead();
  SyTuningShow();
  ShowFanCurve();
}

void BootMenuHotKeyF8() {
  if (gShownPage && gShownPage == gSyPageRoot) BootMenuPopupShow();
}
