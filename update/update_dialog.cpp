#include "update/update_dialog.h"

#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "resources/images.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

constexpr INT32 kBandHeight = 350;
// Below the explanation, or right below the title when there is none.
constexpr INT32 kRuleTop = 308;
constexpr INT32 kRuleTopUnderTitle = 282;
constexpr INT32 kOptionHeight = 52;
constexpr INT32 kOptionPitch = 60;

constexpr auto kTitle = Style(kPopupTitle, At(kDialogLeft, 245), Width(kDialogWidth));
constexpr auto kExplanation = Style(kBodyText, At(kDialogLeft, 277), Width(kDialogWidth), Ink(theme::kTextSoft));
constexpr auto kRule = Style(ATTR_X(kDialogLeft), Size(kDialogWidth, 1), Fill(theme::kOutline));
constexpr auto kOption = Style(
    ATTR_X(kDialogLeft), Size(kDialogWidth, kOptionHeight), Font(theme::kFontHeading), Ink(theme::kText),
    FocusInk(theme::kText), HoverInk(theme::kAccent), ATTR_ICON_PLACEMENT(1), ATTR_ICON_SIZE(kOptionHeight),
    Border(theme::kOutline, theme::kAccent, theme::kAccent, theme::kOutline), BoxFill(theme::kField, theme::kField));
constexpr auto kTick = Style(ATTR_X(kDialogLeft + kDialogWidth - kOptionHeight), Size(kOptionHeight, kOptionHeight),
                             Picture(kImageOptionChosen));

PAGE_ITEM_NODE* gUpdateDialogRoot;
void (*gSelectedAction)();

void Select(void (*action)()) {
  gSelectedAction = action;
  PageTreeRefreshNow(gUpdateDialogRoot);
}

void ActOnSelection() {
  const auto action = gSelectedAction;
  Select(nullptr);
  if (action) action();
}

Items OptionItems(const DialogOption& option, INT32 top) {
  const auto action = option.Act;
  Item button =
      Button(kOption, option.Caption, [action] { gSelectedAction == action ? ActOnSelection() : Select(action); });
  button.ExtraAttributes = {ATTR_Y(top), ATTR_ICON_ID(option.Icon), ATTR_FOCUS_ICON_ID(option.Icon),
                            ATTR_HOVER_ICON_ID(option.Icon), ATTR_HOVER_FOCUS_ICON_ID(option.Icon)};
  const auto tickState = [action] { return gSelectedAction == action ? ITEM_STATE_NORMAL : ITEM_STATE_HIDDEN; };
  return {std::move(button), Image(kTick).With(ATTR_Y(top)).InState(tickState)};
}

}  // namespace

void UpdateDialogShow(UINT16 title, std::optional<UINT16> explanation, Items contents, void (*onCancel)()) {
  contents.push_back(Label(kTitle, title));
  if (explanation) contents.push_back(Label(kExplanation, *explanation));
  contents.push_back(Image(kRule).With(ATTR_Y(explanation ? kRuleTop : kRuleTopUnderTitle)));
  PageShow(&PageTreeBuild(gUpdateDialogRoot, BandPopup(kBandHeight, std::move(contents)).OnCancel(onCancel)));
}

void UpdateChoiceShow(UINT16 title, UINT16 explanation, const std::vector<DialogOption>& options, bool withCancel) {
  gSelectedAction = nullptr;
  Items contents;
  INT32 top = kDialogContentsTop;
  for (const DialogOption& option : options) {
    for (Item& item : OptionItems(option, top)) contents.push_back(std::move(item));
    top += kOptionPitch;
  }
  contents.push_back(Button(withCancel ? kDialogFirstButton : kDialogLastButton, kStrUpdateNext, ActOnSelection));
  contents.push_back(Button(kDialogLastButton, kStrCancel, PageShowCurrent).When(withCancel));
  UpdateDialogShow(title, explanation, std::move(contents), PageShowCurrent);
}
