/*
 * Tests the easy page: what it shows of the board, and how its controls reach the settings. The
 * page is built on the first F7, so boot options and stored settings have to be in place before
 * that, while sensors and platform answers can be replaced once it is open. F7 also switches back
 * to the advanced page, and several tests use that to make the page hand over its edits or read
 * the settings again. The replaced protocol functions take their answers from globals that the
 * tests change.
 */
#include <gmock/gmock.h>

#include "base/protocols.h"
#include "board/registers.h"
#include "board/setup/edited_settings.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/toolkit/widgets/animated_icon.h"
#include "gui/toolkit/widgets/curve_graph.h"
#include "resources/images.h"
#include "tests/support/load_option.h"
#include "tests/support/machine.h"
#include "tests/support/shown_texts.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Lt;

// Globals, because the protocols take plain function pointers that have no context to carry a
// value.
UINT8 gPackageType;
UINT8 gProfileState;
INT32 gReadings[3];

// One function for each index, so the three entries of the sensor protocol can answer differently.
template <size_t kIndex>
INT32 EFIAPI Reading(HwmSensor) {
  return gReadings[kIndex];
}

// Gives the package type whatever item is asked for. The auto parameters take their types from the
// protocol member that the function is assigned to.
EFI_STATUS EFIAPI GetPackageType(PLATFORM_INFO_PROTOCOL*, auto, auto* value) {
  *static_cast<UINT8*>(value) = gPackageType;
  return EFI_SUCCESS;
}

UINT8 EFIAPI GetProfileState() { return gProfileState; }

class EasyPage : public testing::Test {
 protected:
  void Open() {
    machine.EnterSetup();
    machine.Press(Key::F7);
    // A failed assertion here ends only this helper; the test itself goes on.
    ASSERT_EQ(gShownPage, gSyPageRoot);
  }

  // Options 0 to 4 in their order, of which the last is hidden.
  void AddBootOptions() {
    // Attributes 9 are active (1) and hidden (8), so the last option is stored in the order but
    // not listed. To be called before Open.
    for (const CHAR16 digit : std::u16string(u"01234")) {
      machine.Variables().Set(
          std::u16string(u"Boot000") + digit, EFI_GLOBAL_VARIABLE,
          LoadOption(std::u16string(u"System ") + digit, Partition(digit), digit == u'4' ? 9 : 1, {}));
    }
    machine.Variables().Set(u"BootOrder", EFI_GLOBAL_VARIABLE, BytesOf(std::array<UINT16, 5>{0, 1, 2, 3, 4}));
  }

  // Moves straight down or up: only the height is taken from the other entry.
  void DragOnto(std::u16string_view entry, std::u16string_view other) {
    const ShownText from = FindShownText(entry).value(), to = FindShownText(other).value();
    machine.Drag(from.MiddleX(), from.MiddleY(), from.MiddleX(), to.MiddleY());
  }

  // Saves first, so this is the order in the variable and not the one on the page.
  std::array<UINT16, 5> SavedOrder() {
    machine.Press(Key::F10, Key::Enter);
    return machine.Variables().Read<std::array<UINT16, 5>>(u"BootOrder");
  }

  // Each as its first letter.
  std::u16string TuningChoicesBy(int x, int y) {
    std::u16string letters;
    for (int click = 0; click < 3; ++click) {
      machine.Click(x, y);
      // The truth value is used as a count, so a name that is shown adds its first letter and the
      // others add nothing. The three clicks also show how the choices wrap round.
      for (const auto* name : {u"Power Saving", u"Normal", u"VELK Optimal"}) letters.append(name, machine.Shows(name));
    }
    return letters;
  }

  // The index counts down only at nodes of the right type, so index 2 finds the third of them. The
  // node has to exist, since the result is used without a check.
  template <typename Class>
  static Class& Nth(WIDGET_TYPE type, int index) {
    const auto wanted = [&](const PAGE_ITEM_NODE& node) { return node.WidgetType == type && index-- == 0; };
    return *PageNodeFind(gSyPageRoot, wanted)->template Widget<Class>();
  }

  Machine machine;
};

TEST_F(EasyPage, IsBuiltOnlyWhenFirstShown) {
  machine.EnterSetup();
  EXPECT_EQ(gSyPageRoot, nullptr);
  machine.Press(Key::F7);
  ASSERT_EQ(gShownPage, gSyPageRoot);
  EXPECT_TRUE(machine.Shows(u"BIOS Ver. 1002"));
}

TEST_F(EasyPage, ShowsTheBoardAndFollowsItsSensors) {
  Open();
  for (const auto* text : {u"BIOS Ver. 1002", u"Speed: 3600 MHz", u"DIMM_B1: Norland 8192MB", u"SATA6G_1", u" RPM"}) {
    EXPECT_TRUE(machine.Shows(text));
  }
  *LocateProtocol<HWM_SENSOR_PROTOCOL>() = {Reading<0>, Reading<1>, Reading<2>};
  const auto& fan = Nth<CAnimatedIconWidget>(WIDGET_TYPE_ANIMATED_ICON, 2);
  const struct {
    INT32 Rpm;
    // The animation changes at 1000 RPM: 999 uses ten frames, 1000 uses six, and 0 a single still
    // image.
    UINT16 FirstImage, Frames;
  } kCases[] = {{999, kImageFanTenFrames, 10}, {0, kImageFanStopped, 1}, {1000, kImageFanSixFrames, 6}};
  gReadings[0] = 600;
  for (const auto& [rpm, first, frames] : kCases) {
    // In tenths of a degree: 610, 620 and 630 become the samples 61, 62 and 63. A new value for
    // each case shows that each wait brought a new reading.
    gReadings[0] += 10;
    gReadings[2] = rpm;
    machine.Wait(5s);
    EXPECT_THAT(fan.GetShownImageId(), AllOf(Ge(first), Lt(first + frames)));
    EXPECT_EQ(fan.IsRunning(), rpm != 0);
  }
  EXPECT_TRUE(machine.Shows(u"63°C"));
  EXPECT_THAT(Nth<CCurveGraphWidget>(WIDGET_TYPE_CURVE_GRAPH, 0).Samples().last(3), ElementsAre(61, 62, 63));

  machine.Press(Key::F7);
  EXPECT_EQ(gShownPage, gAdvancedPageRoot);
  // The last case left the fan turning, so this shows that hiding the page stops it.
  EXPECT_FALSE(fan.IsRunning());
}

TEST_F(EasyPage, CanBeTheFirstPageAndLeaveOutTheDrives) {
  // Writes the setup variable first, so that there is something to read and change. Only two
  // fields are altered and the attributes are kept.
  machine.PrepareBoard();
  auto setup = machine.Variables().Read<BOARD_SETUP_DATA>(kBoardSetupName);
  setup.StartInEasyMode = setup.HideSataInformation = 1;
  machine.Variables().Set(kBoardSetupName, kBoardSetupGuid, BytesOf(setup),
                          machine.Variables().Find(kBoardSetupName)->Attributes);
  machine.EnterSetup();
  EXPECT_TRUE(machine.Shows(u"SATA Information"));
  // The heading stays and only the drives are left out.
  EXPECT_FALSE(machine.Shows(u"SATA6G_1"));
}

TEST_F(EasyPage, ADragPermutesOnlyTheListedOptions) {
  AddBootOptions();
  Open();
  EXPECT_FALSE(machine.Shows(u"System 4"));
  DragOnto(u"System 0", u"System 1");
  // Switches to the full list, which takes the place of the tuning panel. That view has to survive
  // leaving the page, as the same button brings the panel back further down.
  machine.Click(u"Switch all");
  EXPECT_FALSE(machine.Shows(u"SY System Tuning"));
  machine.Press(Key::F7, Key::F7);
  DragOnto(u"System 3", u"System 2");
  machine.Click(u"Switch all");
  EXPECT_TRUE(machine.Shows(u"SY System Tuning"));
  // The first drag makes 1, 0, 2, 3 and the second 1, 0, 3, 2. The hidden option 4 keeps its place
  // at the end.
  EXPECT_THAT(SavedOrder(), ElementsAre(1, 0, 3, 2, 4));
}

TEST_F(EasyPage, ADragDoesNotOverwriteLaterEdits) {
  AddBootOptions();
  Open();
  DragOnto(u"System 0", u"System 1");
  // F2 and Enter on the advanced page take the edits back. Returning here and saving must not
  // bring the dragged order back from the page's own list.
  machine.Press(Key::F7, Key::F2, Key::Enter, Key::F7);
  EXPECT_THAT(SavedOrder(), ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(EasyPage, OffersTheTuningThatTheProcessorAllows) {
  Open();
  LocateProtocol<PLATFORM_INFO_PROTOCOL>()->GetItem = GetPackageType;
  const struct {
    UINT8 Package;
    UINT32 Signature;
    // Right and Left are the letters after three clicks on either arrow. In the first row the
    // choice starts at Normal, goes V, P, N to the right and P, V, N to the left. Each row ends at
    // Normal again, where the next one begins.
    std::u16string Right, Left;
  } kCases[] = {{0x01, 0, u"VPN", u"PVN"},
                {0x02, 0, u"PNP", u"NPN"},
                {0x81, 0, u"PNP", u"NPN"},
                {0x03, 0, u"VNV", u"NVN"},
                {0x01, 0x800F82, u"VNV", u"NVN"}};
  for (const auto& [package, signature, right, left] : kCases) {
    gPackageType = package;
    board::MapCpuid(0x80000001, {signature});
    EXPECT_EQ(TuningChoicesBy(995, 282), right) << +package;
    EXPECT_EQ(TuningChoicesBy(755, 282), left) << +package;
  }
}

TEST_F(EasyPage, TuningReachesTheSettingsAndNoticesOtherEdits) {
  Open();
  machine.Click(954, 220);  // the dial
  // The dial changes only the page at first; the switch in the settings follows when F7 leaves it.
  EXPECT_FALSE(CachedTuningSwitches()->AutomaticOverclock);
  machine.Press(Key::F7);
  EXPECT_TRUE(CachedTuningSwitches()->AutomaticOverclock);

  // Together with the overclock set above this matches none of the choices, so the page has to say
  // Customized and not pick one of them.
  CachedTuningSwitches()->PowerSaving = 1;
  machine.Press(Key::F7);
  EXPECT_TRUE(machine.Shows(u"Customized"));
  machine.Press(Key::F5, Key::Enter);
  EXPECT_TRUE(machine.Shows(u"Normal"));

  machine.Click(954, 220);
  // Saves without leaving the page, so the save itself has to collect the choice of the dial.
  machine.Press(Key::F10, Key::Enter);
  EXPECT_TRUE(machine.Variables().Read<TUNING_SWITCHES>(kTuningName).AutomaticOverclock);
}

TEST_F(EasyPage, AMemoryProfileGoesToThePlatformAtOnce) {
  Open();
  machine.Click(80, 400);
  machine.Click(u"Profile#2");
  // Checked before any key is pressed: unlike the dial, this choice does not wait for the page to
  // be left.
  EXPECT_EQ(board::EditedTuning()->MemoryMegahertz, 2933);
  EXPECT_TRUE(machine.Shows(u"DDR4-2933"));

  gMemoryProfileInfo->GetProfileState = GetProfileState;
  for (const UINT8 state : {0, 2, 7}) {
    gProfileState = state;
    // Leaving and coming back makes the page ask for the state again. Of the four states tried,
    // only 3 offers the profiles.
    machine.Press(Key::F7, Key::F7);
    EXPECT_FALSE(machine.Shows(u"Profile#")) << +state;
  }
  gProfileState = 3;
  machine.Press(Key::F7, Key::F7);
  EXPECT_TRUE(machine.Shows(u"Profile#2"));
  machine.Press(Key::F5, Key::Enter);
  EXPECT_FALSE(machine.Shows(u"DDR4-2933"));
}

TEST_F(EasyPage, OnlyItHasTheBootMenu) {
  AddBootOptions();
  Open();
  // F7 leads to the advanced page, where F8 must do nothing. The second round shows that the same
  // key works here.
  machine.Press(Key::F7, Key::F8);
  EXPECT_EQ(gShownPage, gAdvancedPageRoot);
  machine.Press(Key::F7, Key::F8);
  EXPECT_TRUE(machine.Shows(u"Cancel"));
}

}  // namespace
