#include "gui/pages/board/start_page.h"

#include <algorithm>

#include "base/variables.h"
#include "engine/boot/boot_launch.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/graphical_start.h"
#include "gui/pages/launch.h"
#include "gui/pages/model/field_items.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "resources/images.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

constexpr CHAR16 kLayoutName[] = u"FPLayoutOrder";
constexpr EFI_GUID kLayoutGuid = Guid("4DB88A62-6721-47A0-9082-280B00323594");

constexpr auto kRoot = Style(kFullScreen, Fill(theme::kBackdrop));
constexpr auto kBackground = Style(kFullScreen, Picture(kImageBackground));
constexpr auto kTitle = Style(At(72, 206), Width(880), Font(40), Ink(theme::kText));
constexpr auto kVendorLine = Style(At(74, 184), Width(880), Font(theme::kFontHeading), Ink(theme::kAccent));
constexpr auto kButtons = Style(At(72, 294), Size(884, 180), ATTR_ORIENTATION(1), ATTR_LAYOUT_VALUE_6(20));
// The caption stands under the picture.
constexpr auto kButton = Style(Size(160, 180), BoxFill(theme::kPanel, theme::kField),
                               Border(theme::kOutlineInactive, theme::kAccent, theme::kOutline, theme::kOutline),
                               Font(17), Ink(theme::kText), HoverInk(theme::kAccent), FocusInk(theme::kAccent),
                               Margins(4, 32), ATTR_TEXT_HORIZONTAL_ALIGN(1), ATTR_TEXT_VERTICAL_ALIGN(2));

void StartEnterSetup() {
  if (EFI_ERROR(GraphicalSetupStart())) PageMakeCurrent(gStartPageRoot);
}

void StartLaunchShell() {
  Ignore(PageLaunch([] {
    const EFI_STATUS status = BootLaunchFirmwareFile(kShellFile);
    return EFI_ERROR(status) ? BootLaunchFilePath(u"shell.efi") : status;
  }));
  PageShowCurrent();
}

struct StartButton {
  UINT16 Id;  // as the variable stores it
  UINT16 Caption;
  UINT16 Image;
  UINT16 LitImage;
  void (*OnActivate)();
};

constexpr StartButton kStartButtons[] = {
    {5, kStrStartSetup, kImageStartSetup, kImageStartSetupLit, StartEnterSetup},
    {6, kStrStartContinue, kImageStartLeave, kImageStartLeaveLit, SetupLeave},
    {7, kStrStartShell, kImageStartShell, kImageStartShellLit, StartLaunchShell},
    {8, kStrStartPriority, kImageStartPriority, kImageStartPriorityLit, StartShowBootPriority},
    {9, kStrStartMenu, kImageStartMenu, kImageStartMenuLit, StartShowBootMenu},
};

using LayoutOrder = std::array<UINT16, std::size(kStartButtons)>;

LayoutOrder gStartLayoutOrder;

LayoutOrder ReadLayoutOrder() {
  LayoutOrder standard;
  std::ranges::transform(kStartButtons, standard.begin(), &StartButton::Id);
  const auto stored = ReadVariableAs<LayoutOrder>(kLayoutName, kLayoutGuid);
  return stored && std::ranges::is_permutation(*stored, standard) ? *stored : standard;
}

Item ButtonRow() {
  Items buttons;
  for (const UINT16 id : gStartLayoutOrder) {
    const StartButton& button = *std::ranges::find(kStartButtons, id, &StartButton::Id);
    buttons.push_back(Button(kButton, button.Caption, button.OnActivate)
                          .With(Picture(button.Image))
                          .With(ATTR_FOCUS_IMAGE_ID(button.LitImage))
                          .With(ATTR_HOVER_IMAGE_ID(button.LitImage))
                          .With(ATTR_HOVER_FOCUS_IMAGE_ID(button.LitImage)));
  }
  const auto order = [] { return std::vector(gStartLayoutOrder.begin(), gStartLayoutOrder.end()); };
  const auto reorder = [](std::span<const UINT16> ids) {
    if (std::ranges::is_permutation(ids, gStartLayoutOrder)) std::ranges::copy(ids, gStartLayoutOrder.begin());
  };
  return OrderList(kButtons, order, reorder, std::move(buttons));
}

}  // namespace

void StartPageBuild() {
  gStartLayoutOrder = ReadLayoutOrder();
  const Items contents = {Image(kBackground), ButtonRow(), Label(kVendorLine, kStrVendorLine),
                          Label(kTitle, kStrStart)};
  PageTreeBuild(gStartPageRoot, Screen(kRoot, contents).HidingOverlay());
}

// An order that isn't stored is no reason to hold up the settings.
void StartPageSaveLayout() {
  Ignore(WriteVariable(kLayoutName, kLayoutGuid, kStoredRuntime, BytesOf(gStartLayoutOrder)));
}
