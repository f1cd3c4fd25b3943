/*
 * Measures how long the toolkit takes to repaint a page or one row of it, as a multiple of the
 * time to copy a frame's pixels in memory. SetUp builds three pages alike, and each test hands
 * FrameCopies a change that marks views for drawing, which is timed together with the screen
 * update. The ratio, unlike seconds, lets one limit serve machines of different speeds.
 */
#include <cstring>

#include "gui/toolkit/item_base.h"
#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/text/text_object.h"
#include "tests/bench/timing.h"
#include "tests/support/toolkit_screen.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kRuns = 60;

// A wallpaper under translucent panels and rows of text, with two other full-screen pages beneath it.
class Repaint : public ToolkitTest {
 protected:
  void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
    // The skip returns before any page is made, and GoogleTest then leaves out the test's body,
    // which would use a null mPage.
    GTEST_SKIP() << "Times mean something only in the bench build";
#endif
    // Each call sets mPage and mLastRow anew, so both end up in the page added last.
    for (int page = 0; page < 3; ++page) mPage = &AddPage();
    Settle();
  }

  double FrameCopies(const std::function<void()>& change) {
    std::vector<UINT32> from(kWidth * kHeight, 1);
    std::vector<UINT32> to(from.size());
    const double copy = BestSeconds(kRuns, [&] {
      std::memcpy(to.data(), from.data(), from.size() * sizeof(UINT32));
      // Nothing reads the copy, so without this barrier the compiler could drop it.
      asm volatile("" : : "r"(to.data()) : "memory");
    });
    const double repaint = BestSeconds(kRuns, [&] {
      change();
      GetRenderManager().UpdateScreen();
    });
    std::cout << repaint / copy << " frame copies\n";
    return repaint / copy;
  }

  CView* mPage = nullptr;
  CView* mLastRow = nullptr;

 private:
  static CItemBase& AddPanel(CView* parent, int x, int y, int width, int height, gfx::Color color) {
    CItemBase& panel = Create<CItemBase>(parent);
    panel.ApplyAttributes({ATTR_X(x), ATTR_Y(y), ATTR_WIDTH(width), ATTR_HEIGHT(height), ATTR_BACKGROUND_COLOR(color),
                           ATTR_TEXT_COLOR(gfx::kWhite)});
    return panel;
  }

  static void AddText(CView* parent, int x, int y, std::u16string_view words) {
    CTextObject& text = Create<CTextObject>(parent);
    text.GetView()->SetPosition(x, y);
    text.GetView()->SetAutoSize(true);
    text.GetView()->SetForegroundColor(gfx::kWhite);
    text.FontSize = 14;
    text.SetText(words);
  }

  CView& AddPage() {
    CItemBase& page = AddPanel(Root(), 0, 0, kWidth, kHeight, gfx::kBlack);
    page.GetView()->SetImageFromPixels(std::vector<UINT32>(kWidth * kHeight, 0xFF102030), EFI_GUID{});
    page.GetView()->SetImageVisible(true);
    // The panels meet the page's edges: 830 + 194 = 1024 across, and 110 + 658 = 640 + 128 = 768
    // down.
    AddPanel(page.GetInnerView(), 0, 0, kWidth, 110, 0x80000000);
    AddPanel(page.GetInnerView(), 0, 640, 830, 128, 0x60000000);
    CView* monitor = AddPanel(page.GetInnerView(), 830, 110, 194, 658, 0x60000000).GetInnerView();
    for (int line = 0; line < 24; ++line) AddText(monitor, 10, line * 26, u"Frequency 3600 MHz");
    CView* list = AddPanel(page.GetInnerView(), 0, 130, 830, 500, 0).GetInnerView();
    for (int line = 0; line < 14; ++line) {
      CItemBase& row = AddPanel(list, 10, line * 36, 800, 36, 0);
      row.ApplyAttributes({ATTR_BOX_FILL(true), ATTR_BOX_BORDER(true), ATTR_BOX_BORDER_COLOR(0x40FFFFFF)});
      row.RefreshVisualState();
      AddText(row.GetInnerView(), 20, 8, u"Processor power management");
      AddText(row.GetInnerView(), 560, 8, u"Enabled");
      mLastRow = row.GetView();
    }
    return *page.GetView();
  }
};

void RedrawAll(CView& view) {
  view.Redraw();
  for (CView& child : view.Children()) RedrawAll(child);
}

TEST_F(Repaint, OfAWholePageCostsAtMostFifteenFrameCopies) {
  EXPECT_LE(FrameCopies([this] { mPage->Invalidate(); }), 15);
  // Here each view below the page is redrawn by a call of its own, and the limit stays the same.
  EXPECT_LE(FrameCopies([this] { RedrawAll(*mPage); }), 15);
}

TEST_F(Repaint, OfOneRowCostsInProportionToItsArea) {
  // The row has 28,800 of the frame's 786,432 pixels, a share of about 0.037, so the limit comes
  // to about 1.1 frame copies: per pixel, twice what a whole page may cost.
  const double share = 800.0 * 36 / (kWidth * kHeight);
  EXPECT_LE(FrameCopies([this] { RedrawAll(*mLastRow); }), 30 * share);
}

}  // namespace
