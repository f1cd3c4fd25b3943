#include "gui/pages/page_bars.h"

#include "engine/core/hii_strings.h"
#include "gui/pages/board/date_time_popup.h"
#include "gui/pages/graphical_start.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/popups/language_list.h"
#include "gui/toolkit/screen_root.h"
#include "gui/toolkit/text/tooltip.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/field_row_layout.h"
#include "resources/images.h"
#include "resources/strings.h"

namespace {

using namespace skin;

constexpr auto kLayer = Style(kFullScreen);
constexpr auto kBackground = Style(kFullScreen, Picture(kImageBackground));
constexpr auto kWordmark = Style(At(19, 15), Size(67, 14), Picture(kImageWordmark));
// Each part of the title follows the one before, however long it is in the language shown.
constexpr auto kTitle = Style(At(0, 12), Size(1024, 30), ATTR_LAYOUT_VALUE_1(105), ATTR_LAYOUT_VALUE_3(5));
constexpr auto kTitleName = Style(Size(360, 24), ATTR_AUTO_WIDTH(true), Font(16), Ink(0xFFEEF2F6));
constexpr auto kTitleSlash = Style(kTitleName, Ink(0xFF5A6570));
constexpr auto kTitleTool = Style(kTitleName, Ink(theme::kAccent));
constexpr auto kVersionLine =
    Style(At(0, 744), Width(1024), kCentered, Font(theme::kFontSmall), Ink(theme::kTextMuted));

constexpr auto kHeader = Style(At(0, 0), Size(1024, 79));
constexpr auto kClock = Style(At(18, 39), Size(170, 36), Ink(theme::kText), HoverInk(theme::kAccent),
                              FocusInk(theme::kAccent), ATTR_ICON_ID(kImageGear));
constexpr auto kDivider = Style(Size(3, 24), Picture(kImageDivider));
constexpr auto kClockDivider = Style(kDivider, At(198, 44));
constexpr auto kButtonBackdrop = Style(At(200, 41), Size(828, 30), Picture(kImageButtonBar));
constexpr auto kTopButtons = Style(At(212, 44), Size(812, 24), ATTR_LAYOUT_VALUE_6(22), ATTR_NO_FOCUS_WRAP(true));
constexpr auto kLanguageButton = Style(kBarButton, Icon(kImageLanguage, kImageLanguageLit));

constexpr auto kFooter = Style(At(0, 708), Size(1016, 25), ATTR_ROW_LAYOUT_MODE(FIELD_ROW_MODE_RIGHT));
constexpr auto kFaqButton = Style(kBarButton, Icon(kImageSearch, kImageSearchLit));
constexpr auto kFaqPanel = Style(At(700, 603), Size(300, 100), Fill(theme::kPaper));
constexpr auto kFaqCode = Style(At(10, 10), Size(81, 81), Picture(kImageFaqCode));
constexpr auto kFaqHint = Style(At(101, 14), Width(190), Font(theme::kFontSmall), Ink(gfx::kBlack));

bool gFaqShown;

void ShowFaq(bool shown) {
  gFaqShown = shown;
  PageTreeRefreshNow(PageNodeFindByKey(gCurrentPage, kFaqPanel));
}

}  // namespace

void TooltipShow(UINT16 text, AtEdge atEdge) {
  const INT32 width = ScaleX(115);
  constexpr INT32 kHeight = 25;
  constexpr INT32 kBelowPointer = 32;

  const CView& pointer = GetScreenRoot()->GetPointerView();
  INT32 x = pointer.GetScreenX();
  const INT32 y = pointer.GetScreenY() + kBelowPointer;
  if (x + width >= gScreenWidth || y + kHeight >= gScreenHeight) {
    if (atEdge == AtEdge::Omit) return;
    x = gScreenWidth - width - 10;
  }
  CTooltip& tooltip = GetScreenRoot()->GetTooltip();
  tooltip.GetView()->SetPosition(x, y);
  tooltip.GetView()->SetSize(width, kHeight);
  tooltip.SetText(GetHiiString(text));
  tooltip.GetView()->SetVisible(true);
}

void TooltipHide() { GetScreenRoot()->GetTooltip().GetView()->SetVisible(false); }

namespace item {

static ItemHandler ReturningHere(void (*open)()) {
  return [open](PAGE_ITEM_NODE& node) {
    gFocusDescriptor = &node;
    open();
  };
}

Item BarButton(StyleKey style, UINT16 caption, void (*onActivate)()) {
  return Button(style, caption, ReturningHere(onActivate));
}

Item WithTooltip(Item button, UINT16 text, AtEdge atEdge) {
  return std::move(button).OnHover([text, atEdge] { TooltipShow(text, atEdge); }, TooltipHide);
}

Item Backdrop(UINT16 panelsImage, UINT16 title) {
  Items items = {Image(kBackground), Image(kLayer).With(Picture(panelsImage)),
                 Image(kWordmark).When(!gSetupHideSmallImage)};
  items.push_back(
      Row(kTitle, {Label(kTitleName, kStrUtilityTitle), Label(kTitleSlash, u"/"), Label(kTitleTool, title)}));
  items.push_back(Label(kVersionLine, kStrVersionLine));
  return Group(kLayer, std::move(items));
}

Item TopBar(Items buttons) {
  buttons.insert(buttons.begin(),
                 WithTooltip(Button(kLanguageButton, kStrLanguageButton, LanguageListShow), kStrLanguageTip));
  return Group(kHeader, {
                            Widget(WIDGET_TYPE_CLOCK, kClock).OnActivate(ReturningHere(DateTimePopupShow)),
                            Image(kClockDivider),
                            Image(kButtonBackdrop),
                            Bar(kTopButtons, std::move(buttons)),
                        });
}

Item BottomBar(Items buttons) {
  Items items;
  for (Item& button : buttons) items.insert(items.end(), {std::move(button), Image(kDivider)});
  const auto show = [] { ShowFaq(true); };
  items.push_back(Button(kFaqButton, kStrFaqButton, show).OnHover(show, [] { ShowFaq(false); }));
  return Row(kFooter, std::move(items));
}

Item FaqPanel() {
  gFaqShown = false;
  return Group(kFaqPanel, {Image(kFaqCode), Label(kFaqHint, kStrFaqHint)}).InState([] {
    return gFaqShown ? ITEM_STATE_NORMAL : ITEM_STATE_HIDDEN;
  });
}

}  // namespace item
