/*
 * Lets the user step through the tuning choices with two arrows or the dial, and shows the current
 * one by its name, colour and pictures. gSyTuningChoice is the state behind it: SyTuningRead takes
 * it from the stored choice, the arrows and the dial change it, and SyTuningCommit hands it back.
 * Until that commit a step changes only the page. SyTuningShow paints the choice, for which the
 * page's widgets must exist.
 */
#include "gui/pages/easy/tuning_panel.h"

#include <algorithm>

#include "engine/core/hii_strings.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/easy/easy_page.h"
#include "gui/pages/easy/easy_skin.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "platform/runtime/processor.h"
#include "resources/images.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;
using namespace skin::easy;

constexpr auto kTitle = Style(kHeading, At(13, 10), ATTR_WIDTH(275));
constexpr auto kDescription = Style(kHint, At(13, 35), Size(275, 60));
constexpr auto kLevelName = Style(kHint, ATTR_X(13), Size(155, 16));
constexpr auto kLevels = Style(At(13, 114), Size(140, 60));
constexpr auto kDial = Style(At(172, 92), Size(110, 88));
constexpr auto kSelector = Style(At(13, 187), Size(271, 30), Fill(theme::kField));
constexpr auto kChoiceName = Style(Font(theme::kFontHeading), At(45, 187), Size(207, 30), kCentered, kMiddle);
constexpr auto kRule = Style(At(13, 229), Size(271, 1), Picture(kImagePanelRule));
// As the box lies 3 pixels inside, the arrows fit the ends of kSelector: 10 + 3 = 13 on the left,
// 251 + 36 - 3 = 284 on the right.
constexpr auto kArrow = Style(kButton, ATTR_Y(184), Size(36, 36), ATTR_ALWAYS_REPORT_CLICK(true));

constexpr auto Arrow(INT32 x, UINT16 image, UINT16 litImage) {
  return Style(kArrow, ATTR_X(x), BoxFill(theme::kField, theme::kAccentMedium), Picture(image),
               ATTR_FOCUS_IMAGE_ID(image), ATTR_HOVER_FOCUS_IMAGE_ID(image), ATTR_HOVER_IMAGE_ID(litImage));
}
constexpr auto kPrevious = Arrow(10, kImagePrevious, kImagePreviousLit);
constexpr auto kNext = Arrow(251, kImageNext, kImageNextLit);

// Stands in the order of TuningChoice, whose value Look() uses as the index.
constexpr struct {
  UINT16 Name;
  gfx::Color Color;
  UINT16 Levels;
  UINT16 Dial;
} kLooks[kTuningChoiceCount] = {
    {kStrTuningPowerSaving, theme::kGood, kImagePowerSavingLevels, kImagePowerSavingDial},
    {kStrTuningNormal, theme::kText, kImageNormalLevels, kImageNormalDial},
    {kStrTuningOptimal, theme::kAlert, kImageOptimalLevels, kImageOptimalDial},
    {kStrTuningCustomized, theme::kAccent, kImageCustomizedLevels, kImageCustomizedDial},
};

TuningChoice gSyTuningChoice;

const auto& Look() { return kLooks[static_cast<size_t>(gSyTuningChoice)]; }

// In ascending order. "Normal" is always among them, "Customized" never.
std::vector<TuningChoice> ChoicesOfProcessor() {
  constexpr UINT32 kExtendedSignatureLeaf = 0x80000001, kFamilyAndModel = 0xFF0FF0, kCannotSavePower = 0x800F80;
  const auto [generation, flag] = PlatformGetPackageType();
  // The mask drops the stepping in the low four bits, so 0x800F82 matches as well as 0x800F80.
  const bool noPowerSaving =
      generation == 3 || (Cpuid(kExtendedSignatureLeaf).Eax & kFamilyAndModel) == kCannotSavePower;
  const bool noOptimal = generation == 2 || (generation == 1 && flag);

  std::vector<TuningChoice> choices;
  if (!noPowerSaving) choices.push_back(TuningChoice::PowerSaving);
  choices.push_back(TuningChoice::Normal);
  if (!noOptimal) choices.push_back(TuningChoice::Optimal);
  return choices;
}

void Choose(PAGE_ITEM_NODE& button, TuningChoice choice) {
  gFocusDescriptor = &button;
  gSyTuningChoice = choice;
  SyTuningShow();
}

void SyTuningPrevious(PAGE_ITEM_NODE& button) {
  const auto choices = ChoicesOfProcessor();
  // The search needs the ascending order, and also works for a choice that is not in the list:
  // from Customized it ends past the last entry, so the step back gives the last one offered. From
  // the first entry it wraps round.
  const auto place = std::ranges::lower_bound(choices, gSyTuningChoice);
  Choose(button, place == choices.begin() ? choices.back() : place[-1]);
}

void SyTuningNext(PAGE_ITEM_NODE& button) {
  const auto choices = ChoicesOfProcessor();
  // Passes over the current choice itself. From the last entry, or from Customized, it reaches the
  // end and wraps to the first.
  const auto place = std::ranges::upper_bound(choices, gSyTuningChoice);
  Choose(button, place == choices.end() ? choices.front() : *place);
}

void Restyle(StyleKey key, WIDGET_ATTRIBUTE attribute) {
  PAGE_ITEM_NODE* node = PageNodeFindByKey(gSyPageRoot, key);
  // Nothing is stored for a node without a view, so SyTuningShow has an effect only once the page
  // has its widgets.
  if (!node || !node->View) return;
  // Replaces the attribute of the last step instead of adding to it, so repeated steps do not pile
  // up.
  node->ExtraAttributes = {attribute};
  node->Widget()->ApplyAttributes(SkinBuildAttributeList(*node));
  node->Mark(PAGE_UPDATE_FULL);
  PageTreeApplyUpdates(node);
}

}  // namespace

// The levels and the dial get no picture here; SyTuningShow supplies both. A press on the dial
// steps forwards, like the right arrow.
Item TuningPanel() {
  return Group(kTuningPanel, {
                                 Label(kTitle, kStrSystemTuning),
                                 Label(kDescription, kStrSystemTuningHelp),
                                 Label(kLevelName, kStrTuningQuiet).With(ATTR_Y(96)),
                                 Label(kLevelName, kStrTuningPerformance).With(ATTR_Y(124)),
                                 Label(kLevelName, kStrTuningEnergySaving).With(ATTR_Y(152)),
                                 Widget(WIDGET_TYPE_CROSS_FADE_IMAGE, kLevels),
                                 Widget(WIDGET_TYPE_CROSS_FADE_IMAGE, kDial).OnActivate(SyTuningNext),
                                 Image(kSelector),
                                 Label(kChoiceName, [] { return GetHiiString(Look().Name); }),
                                 Button(kPrevious, SyTuningPrevious),
                                 Button(kNext, SyTuningNext),
                                 Image(kRule),
                             });
}

void SyTuningRead() {
  // The cap keeps Look() inside kLooks when the stored value is too large. Without a stored choice
  // the panel starts at power saving.
  gSyTuningChoice = std::min(GetTuningChoice().value_or(TuningChoice::PowerSaving), TuningChoice::Customized);
}

void SyTuningShow() {
  Restyle(kChoiceName, Ink(Look().Color));
  Restyle(kLevels, Picture(Look().Levels));
  Restyle(kDial, Picture(Look().Dial));
}

// Without "Setup" there is nowhere to keep the choice, and nothing that it could change.
void SyTuningCommit() { Ignore(SetTuningChoice(gSyTuningChoice)); }
