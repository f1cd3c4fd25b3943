#include "gui/pages/model/page_tree.h"

#include "engine/core/forms/list_controls.h"
#include "gui/pages/model/field_items.h"
#include "gui/pages/model/page_show.h"
#include "gui/toolkit/ui_scale.h"
#include "tests/support/toolkit_screen.h"

namespace {

using namespace item;
using namespace skin;

constexpr auto kPage = Style(kFullScreen, Fill(theme::kBackdrop));
constexpr auto kFloating = Style(kFullScreen);
constexpr auto kFirst = Style(kPushButton, At(100, 100), Size(200, 30));
constexpr auto kSecond = Style(kFirst, At(100, 200));
constexpr auto kWide = Style(kBodyText, At(100, 100), Size(600, 30));
constexpr auto kField = Style(kEntryField, At(100, 300), Size(200, 30), ATTR_EDIT_COMMIT_ON_CHANGE(true));

class PageTree : public ToolkitTest {
 protected:
  ~PageTree() override {
    PageShowEnd();
    PageTreeFreeAll();
  }

  void Open(Items items) {
    PageMakeCurrent(&PageTreeBuild(page, Screen(kPage, std::move(items))));
    RunPass();
  }

  PAGE_ITEM_NODE* page = nullptr;
  PAGE_ITEM_NODE* popup = nullptr;
};

TEST_F(PageTree, SkinsAreScaledTowardZeroAndTheLaterValueHolds) {
  static constexpr auto kStyle = Style(At(5, 5), Size(300, 30), Ink(0xFF102030), ATTR_X(-10));
  SetScreenSize(1280, 1024);
  const AttributeList list = SkinBuildAttributeList(Image(kStyle).With(ATTR_HEIGHT(60)));
  EXPECT_EQ(list.Get(ATTR_X), -12);
  EXPECT_EQ(list.Get(ATTR_WIDTH), 375);
  EXPECT_EQ(list.Get(ATTR_HEIGHT), 80);
  EXPECT_EQ(list.Get(ATTR_TEXT_COLOR), 0xFF102030);
}

TEST_F(PageTree, UpdatesTouchOnlyWhatWasMarked) {
  std::u16string text = u"before";
  Open({Label(kFirst, [&] { return text; }), Label(kSecond, u"steady"), Label(kField, u"left out").When(false)});
  EXPECT_FALSE(Shows(u"left out"));
  const CView* sibling = PageNodeFindByKey(page, kSecond)->View;

  text = u"after";
  PageTreeApplyUpdates(page);
  EXPECT_TRUE(Shows(u"before"));

  PAGE_ITEM_NODE& changed = *PageNodeFindByKey(page, kFirst);
  changed.Mark(PAGE_UPDATE_RECREATE);
  changed.Mark(PAGE_UPDATE_STATE);
  PageNodeAppendChild(*page, Label(kField, u"added"));
  PageTreeApplyUpdates(page);
  EXPECT_TRUE(Shows(u"after") && Shows(u"added"));
  EXPECT_FALSE(Shows(u"before"));
  EXPECT_EQ(PageNodeFindByKey(page, kSecond)->View, sibling);
}

TEST_F(PageTree, APopupKeepsTheKeysAndGivesTheFocusBack) {
  int opened = 0;
  const auto open = [&] {
    ++opened;
    PageShow(&PageTreeBuild(popup, Popup(kFloating, {Button(kField, u"inside", [] {})})));
  };
  Open({Button(kFirst, u"other", [] { FAIL(); }), Button(kSecond, u"open", open)});
  Press(Key::Down, Key::Enter);
  PageTreeRefreshNow(page);
  Press(Key::Home, Key::Enter, Key::Down, Key::Enter);
  EXPECT_EQ(opened, 1);

  Press(Key::Esc);
  EXPECT_FALSE(Shows(u"inside"));
  Press(Key::Enter);
  EXPECT_EQ(opened, 2);
}

TEST_F(PageTree, AHandlerMayFreeItsOwnTree) {
  const std::u16string next = u"a text too long to be stored inside the closure";
  Open({Button(kFirst, u"rebuild", [this, next] {
    PageTreeFree(page);
    PageMakeCurrent(&PageTreeBuild(page, Screen(kPage, {Label(kWide, next)})));
  })});
  Click(u"rebuild");
  EXPECT_TRUE(Shows(next));
  EXPECT_FALSE(Shows(u"rebuild"));
}

TEST_F(PageTree, OnlyTheShownTreeHearsTheSecondsPass) {
  int pageTicks = 0;
  int popupTicks = 0;
  PageMakeCurrent(&PageTreeBuild(page, Screen(kPage).OnTimer([&] { ++pageTicks; })));
  Wait(3100);
  PageShow(&PageTreeBuild(popup, Popup(kFloating).OnTimer([&] { ++popupTicks; })));
  Wait(2000);
  EXPECT_EQ(pageTicks, 3);
  EXPECT_EQ(popupTicks, 2);
}

TEST_F(PageTree, ASecretStopsAtItsCapacityAndIsNeverShown) {
  SecretText secret(4);
  Open({SecretField(kField, secret)});
  Press(Key::Backspace);
  Type(u"a+é bcdef");
  Press(Key::Backspace);
  EXPECT_EQ(secret.View(), u"a+b");
  EXPECT_EQ(FindShownText(u"*")->Text, u"***");
}

TEST_F(PageTree, AnOctetFieldStoresWhatIsTyped) {
  UINT8 octet = 10;
  Open({OctetField(kField, octet, kFirstOctetLimit)});
  Type(u"192\r");
  EXPECT_EQ(octet, 192);
  Type(u"250\r");
  EXPECT_EQ(octet, 223);
  EXPECT_TRUE(FindShownText(u"223"));
}

TEST(TimeFields, KeepEachPartWithinItsLimits) {
  const struct {
    TimePart Part;
    UINT16 Typed;
    std::array<int, 4> YearMonthDayHour;
  } cases[] = {
      {TimePart::Year, 2150, {2097, 3, 31, 12}}, {TimePart::Year, 1970, {1998, 3, 31, 12}},
      {TimePart::Month, 0, {2024, 1, 31, 12}},   {TimePart::Month, 2, {2024, 2, 29, 12}},
      {TimePart::Month, 4, {2024, 4, 30, 12}},   {TimePart::Day, 300, {2024, 3, 31, 12}},
      {TimePart::Hour, 24, {2024, 3, 31, 0}},
  };
  for (const auto& [part, typed, expected] : cases) {
    EFI_TIME time{.Year = 2024, .Month = 3, .Day = 31, .Hour = 12};
    TimeSetPart(time, part, typed);
    EXPECT_EQ((std::array<int, 4>{time.Year, time.Month, time.Day, time.Hour}), expected) << typed;
  }
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

TEST(NumberedPrompt, SubstitutesOneIntegerAndNothingElse) {
  const Machine machine;
  EXPECT_EQ(NumberedPrompt(u"Boot Option #%d", 3), u"Boot Option #3");
  EXPECT_EQ(NumberedPrompt(u"%s 100% slot %02x of %d", 11), u"%s 100% slot 0b of %d");
  EXPECT_EQ(NumberedPrompt(u"%999999999d %", 1), u"%999999999d %");
  EXPECT_EQ(NumberedPrompt(u"", 1), u" ");
}

}  // namespace
