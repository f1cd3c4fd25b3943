#include "gui/toolkit/widgets/animated_icon.h"
#include "gui/toolkit/widgets/cross_fade_image.h"
#include "gui/toolkit/widgets/progress_bar.h"
#include "gui/toolkit/widgets/scale.h"
#include "gui/toolkit/widgets/separator.h"
#include "tests/gui/toolkit/widgets/widget_bench.h"

namespace {

using Pictures = WidgetBench;

const AttributeList kFourPictures{ATTR_X(100),
                                  ATTR_WIDTH(80),
                                  ATTR_HEIGHT(40),
                                  ATTR_IMAGE_ID(1),
                                  ATTR_FOCUS_IMAGE_ID(2),
                                  ATTR_HOVER_IMAGE_ID(3),
                                  ATTR_HOVER_FOCUS_IMAGE_ID(4)};

TEST_F(Pictures, AnImageDropsItsHoverPictureWhenThePointerLeaves) {
  auto& image = Add<CImageWidget>(Root(), kFourPictures);
  MovePointer(150, 20);
  EXPECT_EQ(PictureAt(image), 3);
  MovePointer(500, 500);
  EXPECT_EQ(PictureAt(image), 1);
}

TEST_F(Pictures, ACaptionIsCentredUnlessItHasAPlace) {
  auto& image = Add<CCaptionedImageWidget>(Root(), kFourPictures);
  SetText(image, u"16");
  const gfx::IntRect place = FindShownText(u"16").value().Place;
  EXPECT_NEAR(place.Left + place.Right, 2 * 140 - 3, 2);
  EXPECT_NEAR(place.Top + place.Bottom, 40, 1);
  image.ApplyAttributes({ATTR_CAPTION_X(7), ATTR_CAPTION_Y(2)});
  SetText(image, u"18");
  EXPECT_EQ(FindShownText(u"18").value().Place.Left, 107);
}

TEST_F(Pictures, AnImageButtonShowsWhetherItIsChecked) {
  auto& button = AddOwned<CImageButtonWidget>(Root(), kFourPictures);
  OnEvent = [&](WidgetEvent&) { button.SetChecked(!button.IsChecked()); };
  EXPECT_EQ(PictureAt(button), 1);
  Click(150, 20);
  EXPECT_EQ(PictureAt(button), 4);
  MovePointer(500, 500);
  EXPECT_EQ(PictureAt(button), 3);
  Focus(button);
  Press(Key::Enter);
  EXPECT_FALSE(button.IsChecked());
  EXPECT_EQ(PictureAt(button), 2);
}

TEST_F(Pictures, ACrossFadeGrowsOrMovesItsPictureAndNeedNotBeClickable) {
  auto& image = Add<CCrossFadeImageWidget>(Root(), kFourPictures);
  Own(image);
  image.SetMode(CCrossFadeImageWidget::Mode::Grow);
  image.StartTransition({.TargetWidth = 80});
  Wait(200);
  EXPECT_EQ(PictureAt(image, 35), 1);
  EXPECT_EQ(PictureAt(image, 45), 0);
  Settle();
  image.SetMode(CCrossFadeImageWidget::Mode::Move);
  image.StartTransition({.AlphaTo = 255, .FromX = 80, .RestX = 10});
  Settle();
  EXPECT_EQ(PictureAt(image, 9), 0);
  EXPECT_EQ(PictureAt(image, 10), 1);
  Click(150, 20);
  EXPECT_THAT(Events(), ElementsAre(Heard(WIDGET_EVENT_ACTIVATE)));
}

TEST_F(Pictures, AnAnimatedIconStepsThroughItsFramesUntilItIsStopped) {
  auto& icon = Add<CAnimatedIconWidget>(Root(), kFourPictures);
  std::vector<UINT16> frames;
  icon.SetTickCallback([&](UINT64 ticks) {
    frames.push_back(icon.GetShownImageId());
    if (ticks == 7) icon.Animate(false);
  });
  icon.SetStyle(CAnimatedIconWidget::Style::SixFrames);
  icon.Animate(true);
  Wait(100);
  EXPECT_EQ(icon.GetAngle(), 24 * std::ssize(frames));
  Settle();
  EXPECT_THAT(frames, ElementsAre(1843, 1842, 1841, 1840, 1839, 1844, 1843));
  EXPECT_EQ(icon.GetAngle(), 0);
  icon.SetSecondIconId(9);
  EXPECT_EQ(PictureAt(icon), 9);
}

TEST_F(Pictures, ASeparatorIsTwoPixelsHighAndWhiteUnlessColoured) {
  auto& rule = Add<CSeparatorWidget>(Root(), {ATTR_WIDTH(200), ATTR_HEIGHT(20)});
  rule.GetView()->SetY(50);
  for (const INT32 y : {9, 10, 11, 12}) EXPECT_EQ(PictureAt(rule, 199, y), y == 10 || y == 11 ? 0xFFFFFF : 0) << y;
  rule.ApplyAttributes({ATTR_TEXT_COLOR(0xFF808080)});
  EXPECT_EQ(PictureAt(rule, 0, 10), 0x808080);
}

TEST_F(Pictures, AProgressBarGrowsInWholePercents) {
  auto& bar = Add<CProgressBarWidget>(Root(), {ATTR_Y(50), ATTR_WIDTH(402), ATTR_HEIGHT(20)});
  const struct {
    UINT32 Done, Maximum;
    INT32 Width;
  } cases[] = {{333, 1000, 132}, {50, 0, 200}, {1000, 1000, 400}, {3'000'000'000, 4'000'000'000, 300}};
  for (const auto& [done, maximum, width] : cases) {
    bar.SetMaximum(maximum);
    bar.SetBoundValue(WidgetValue::FromNumber(done));
    EXPECT_EQ(PictureAt(bar, width), 0xF08040) << done;
    EXPECT_EQ(PictureAt(bar, width + 1), 0xFFFFFF) << done;
  }
}

TEST_F(Pictures, ADialTurnsWithItsValueAndHasTicksOnlyOverItsSweep) {
  auto& dial =
      Add<CScaleWidget>(Root(), {ATTR_WIDTH(200), ATTR_HEIGHT(200), ATTR_SCALE_MINIMUM(150), ATTR_SCALE_MAXIMUM(390)});
  dial.SetValueFormat(VALUE_FORMAT_U16);
  dial.SetBoundValue(WidgetValue::FromNumber(450));
  EXPECT_TRUE(Shows(u"450"));
  EXPECT_EQ(dial.GetInnerView()->GetFirstChild()->GetRotation(), 360);
  EXPECT_EQ(PictureAt(dial, 100, 24), 0xD06515);
  EXPECT_EQ(PictureAt(dial, 100, 176), 0);
}

}  // namespace
