/*
 * Checks where a text object's ink lands on the screen and how its view sizes itself. The fixture
 * puts the text in a panel of one known color, and InkBounds draws the view and returns the
 * rectangle around all pixels of another color. Most expectations compare two such rectangles, so
 * they need no knowledge of the glyphs' exact shapes. The tests also ask for the view's size, the
 * text reported as shown, and the tooltip's box.
 */
#include "gui/toolkit/text/text_object.h"

#include <gmock/gmock.h>

#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/screen_root.h"
#include "gui/toolkit/text/tooltip.h"
#include "tests/support/toolkit_screen.h"

namespace {

constexpr gfx::Color kPaper = 0xFF204060;
constexpr INT32 kLineHeight = 18 + 4;

class TextObject : public ToolkitTest {
 protected:
  TextObject() {
    mPanel.SetSize(300, 200);
    mPanel.SetBackgroundColor(kPaper);
    mView.SetSize(300, 200);
    mView.SetForegroundColor(gfx::kWhite);
  }

  // Around all that differs from the paper.
  gfx::IntRect InkBounds() {
    // Alignment and similar members are assigned directly, so the redraw is asked for here; Settle
    // then finishes it before the pixels are read.
    mView.Redraw();
    Settle();
    gfx::IntRect ink;
    for (int y = 0; y < mPanel.GetHeight(); ++y) {
      // Screen rows are read with the panel's own coordinates, which holds only while the panel is
      // at the screen's origin.
      const gfx::Pixel* row = GetRenderManager().GetScreenBitmap().Row(y);
      for (int x = 0; x < mPanel.GetWidth(); ++x) {
        if (row[x] != kPaper) ink = ink.Joined(gfx::IntRect::FromSize(x, y, 1, 1));
      }
    }
    return ink;
  }

  CView& mPanel = Create<CView>(Root());
  CTextObject& mText = Create<CTextObject>(&mPanel);
  CView& mView = *mText.GetView();
};

TEST_F(TextObject, EveryScriptWrapsInsideTheViewAndShowsAllItsLines) {
  mView.SetAutoHeight(true);
  mView.SetWidth(120);
  for (const std::u16string text :
       {u"Änderungen speichern und zurücksetzen", u"Сохранить изменения и выйти", u"保存更改并重新启动，儲存變更並離開",
        u"変更を保存してリセットしますか", u"변경 사항을 저장하고 다시 시작합니다"}) {
    mText.SetText(text);
    const int lines = mText.CountLines();
    EXPECT_EQ(lines, 3);
    // Three lines of 22 and 4 more make a height of 70.
    EXPECT_EQ(mView.GetHeight(), lines * kLineHeight + 4);
    const gfx::IntRect ink = InkBounds();
    EXPECT_LE(ink.Right, 120);
    // Ink higher than 2 * 22 + 8 = 52 shows that the third line was really drawn.
    EXPECT_GT(ink.Height(), (lines - 1) * kLineHeight + 8);
  }
}

TEST_F(TextObject, AlignsToEverySide) {
  mText.SetText(u"HH");
  mText.VAlign = TEXT_ALIGN_TOP;
  // The reference for the rest of the test: other alignments must move this same ink by the spare
  // space, 200 - 22 = 178 down for the bottom and 89 for the middle.
  const gfx::IntRect corner = InkBounds();
  const INT32 spareWidth = 300 - mText.MeasureWidth();
  const INT32 spareHeight = 200 - kLineHeight;

  mText.HAlign = TEXT_ALIGN_CENTER;
  mText.VAlign = TEXT_ALIGN_MIDDLE;
  EXPECT_EQ(InkBounds(), corner.Moved(spareWidth / 2, spareHeight / 2));
  mText.HAlign = TEXT_ALIGN_RIGHT;
  mText.VAlign = TEXT_ALIGN_BOTTOM;
  EXPECT_EQ(InkBounds(), corner.Moved(spareWidth, spareHeight));

  mText.HAlign = TEXT_ALIGN_LEFT;
  mText.SetText(u"HH\nHH\nHH");
  // The last of three lines stands at 178 and the first two lines higher, at 134, so the block as
  // a whole is aligned.
  EXPECT_EQ(InkBounds(), corner.Moved(0, spareHeight).Joined(corner.Moved(0, spareHeight - 2 * kLineHeight)));
}

TEST_F(TextObject, ASingleLineThatIsTooLongStaysInSight) {
  mView.SetSize(60, 30);
  mText.MultiLine = false;
  mText.SetText(u"HH");
  const gfx::IntRect firstWord = InkBounds();
  mText.SetText(u"HH HHHH HHHH HHHH HHHH");
  // Only the first word fits in 60 pixels, and it must be drawn where it stands when alone.
  EXPECT_EQ(InkBounds(), firstWord);
}

TEST_F(TextObject, IsShownOnlyWhileAllOfItIsInsideItsViewItsClipAndTheScreen) {
  mPanel.SetClipChildren(true);
  mText.VAlign = TEXT_ALIGN_TOP;
  mText.SetText(u"Hg Hg");
  const gfx::IntRect ink = InkBounds();
  EXPECT_EQ(mText.GetLayout().InkArea(), ink);
  EXPECT_TRUE(Shows(u"Hg Hg"));

  // The first case meets all the conditions, and each later one breaks one of them. Positions of
  // the view are relative to the panel.
  const struct {
    const char* Case;
    gfx::IntRect Panel, View;
    bool MultiLine;
  } kCases[] = {
      {"inside", {0, 0, 300, 200}, {0, 0, 300, 200}, true},
      {"cut by the panel", {0, 0, 300, 200}, {280, 0, 580, 200}, true},
      {"cut by the screen", {1000, 700, 1300, 900}, {0, 0, 300, 200}, true},
      {"too long for one line", {0, 0, 300, 200}, {0, 0, 40, 200}, false},
      {"with no room for its second line", {0, 0, 300, 200}, {0, 0, 40, 30}, true},
  };
  for (const auto& [name, panel, view, multiLine] : kCases) {
    mPanel.SetPosition(panel.Left, panel.Top);
    mView.SetPosition(view.Left, view.Top);
    mView.SetSize(view.Width(), view.Height());
    mText.MultiLine = multiLine;
    mText.Refresh();
    Settle();
    // This compares pointers, not characters; it works because the name is copied from the same
    // table entry.
    EXPECT_EQ(Shows(u"Hg Hg"), name == kCases[0].Case) << name;
  }
}

TEST_F(TextObject, TheGlowLiesUnderTheAlignedText) {
  mText.HAlign = TEXT_ALIGN_CENTER;
  mText.SetText(u"HH");
  const gfx::IntRect plain = InkBounds();
  mView.SetBoxGlow(true);
  const gfx::IntRect glowing = InkBounds();
  EXPECT_GT(glowing.Right, plain.Right);
  EXPECT_GT(glowing.Bottom, plain.Bottom);
  // Joining with the grown rectangle changes nothing only if the glow lies inside it, at most 4
  // pixels beyond the plain ink.
  EXPECT_EQ(glowing.Joined(plain.Grown(4)), plain.Grown(4));
}

TEST_F(TextObject, AnAutoSizedViewFollowsACopyOfItsText) {
  mView.SetAutoSize(true);
  mText.MarginX = 5;
  mText.MarginY = 3;
  // The string is a temporary that is gone before InkBounds draws. The escape at its start must
  // add nothing to the width.
  mText.SetText(std::u16string(u"\x1b[;37;mA text that is soon freed"));
  EXPECT_EQ(mView.GetWidth(), mText.MeasureWidth() + 10);
  EXPECT_NEAR(InkBounds().Width(), mText.MeasureWidth(), 2);

  mText.SetText(u"");
  // Empty text keeps the height of one line: 22, two margins of 3, and 4 make 32.
  EXPECT_EQ(mView.GetHeight(), kLineHeight + 6 + 4);
  EXPECT_TRUE(InkBounds().IsEmpty());
  // Setting the same text again must not ask for another drawing; InkBounds has just settled the
  // last one.
  mText.SetText(u"");
  EXPECT_FALSE(mView.IsRenderPending());

  mText.CaretShown = true;
  mView.SetWidth(50);
  EXPECT_EQ(InkBounds(), gfx::IntRect::FromSize(5, 6, 1, 16));
}

TEST_F(TextObject, TheTooltipGrowsAroundItsWrappedText) {
  CTooltip& tooltip = GetScreenRoot()->GetTooltip();
  CView& box = *tooltip.GetView();
  box.SetPosition(400, 100);
  box.SetSize(115, 25);
  box.SetVisible(true);
  tooltip.SetText(u"Display the hot keys list.");
  Settle();
  // The width stays at 115, so the text wraps; two lines of 16 with 4 and 6 more raise the height
  // from 25 to 42.
  EXPECT_EQ(box.GetScreenRect(), gfx::IntRect::FromSize(400, 100, 115, 2 * 16 + 4 + 6));
  EXPECT_EQ(box.GetFirstChild()->GetScreenRect(), box.GetScreenRect().Grown(-3));
  // This point is inside the 3 pixel frame around the inner view, so it shows the frame's color.
  EXPECT_EQ(PixelAt(401, 101), gfx::kWhite);
}

}  // namespace
