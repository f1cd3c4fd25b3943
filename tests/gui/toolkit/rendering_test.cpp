#include <random>

#include "base/protocols.h"
#include "base/text.h"
#include "gui/toolkit/compositor.h"
#include "gui/toolkit/image_cache.h"
#include "gui/toolkit/line_decoration.h"
#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/screen_surface.h"
#include "gui/toolkit/widgets/linear_layout.h"
#include "platform/uefi/image_resource.h"
#include "tests/gui/toolkit/probe.h"
#include "tests/support/folders.h"
#include "tests/support/shell.h"
#include "tests/support/toolkit_screen.h"

namespace {

using Rendering = ToolkitTest;

constexpr gfx::Color kRed = 0xFFFF0000;
constexpr gfx::Color kBlue = 0xFF0000FF;

// Views of every kind, in a corner of the screen so that some of them hang over its edges.
class RandomTree {
 public:
  RandomTree(CView* root, unsigned seed) : mRandom(seed), mViews{&AddView(root, {0, 0, 300, 240})} {
    for (int i = 0; i < 24; ++i) Grow();
  }

  void Change() {
    CView* view = Any();
    if (!view || view == mViews[0]) return;
    switch (Between(0, 11)) {
      case 0: view->SetX(Between(-120, 200)); break;
      case 1: view->SetY(Between(-120, 160)); break;
      case 2: view->SetWidth(Between(0, 160)); break;
      case 3: view->SetHeight(Between(0, 160)); break;
      case 4: view->SetVisible(!view->GetVisible()); break;
      case 5: view->BringToFront(); break;
      case 6: view->SendToBack(); break;
      case 7: view->SetAlpha(Chance(2) ? 255 : Between(0, 254)); break;
      case 8: view->SetBackgroundColor(Chance(3) ? 0 : AnyColor()); break;
      case 9: view->SetClipChildren(!view->GetClipChildren()); break;
      case 10: view->SetRotation(Chance(2) ? 0 : Between(1, 359)); break;
      default:
        if (Chance(3)) view->RemoveFromParent();
        Grow();
    }
  }

  int Between(int low, int high) { return std::uniform_int_distribution(low, high)(mRandom); }

 private:
  bool Chance(int oneIn) { return Between(1, oneIn) == 1; }
  gfx::Color AnyColor() { return mRandom() | (Chance(2) ? gfx::kBlack : 0); }
  CView* Any() { return mViews[Between(0, static_cast<int>(mViews.size()) - 1)]; }

  void Grow() {
    CView* parent = Any();
    if (!parent || Chance(3)) parent = mViews[0];
    CView* view = Chance(3) ? Create<CDrawable>(parent).GetView() : &Create<CView>(parent);
    view->SetPosition(Between(-40, 120), Between(-40, 120));
    view->SetSize(Between(20, 160), Between(20, 160));
    if (!Chance(4)) view->SetBackgroundColor(AnyColor());
    view->SetClipChildren(Chance(3));
    view->SetCacheAsBitmap(Chance(8));
    mViews.push_back(view);
  }

  std::mt19937 mRandom;
  std::vector<WeakView> mViews;
};

// Whether the area, painted in parts around the opaque views in it, looks as it does painted whole.
bool PaintedInPartsAsWhole(const gfx::IntRect& area) {
  CView& screen = *GetRenderManager().GetScreenView();
  gfx::Bitmap whole, parts;
  if (!whole.Allocate(1024, 768) || !parts.Allocate(1024, 768)) return false;
  Compositor::Composite(screen, whole, area);
  Compositor::Composite(screen, parts, area, true);
  return std::ranges::equal(whole.Pixels(), parts.Pixels());
}

void RedrawAll(CView& view) {
  view.Redraw();
  for (CView& child : view.Children()) RedrawAll(child);
}

TEST_F(Rendering, AfterAnyChangesTheScreenEqualsAFullRepaint) {
  for (unsigned seed = 0; seed < 6; ++seed) {
    RandomTree tree(Root(), seed);
    for (int round = 0; round < 8; ++round) {
      for (int pass = 0; pass < 6; ++pass) {
        for (int changes = tree.Between(1, 4); changes > 0; --changes) tree.Change();
        RunPass();
      }
      const host::Picture pieced = machine.Screenshot();
      RedrawAll(*Root());
      Root()->Invalidate();
      RunPass();
      ASSERT_TRUE(pieced == machine.Screenshot()) << "seed " << seed << ", round " << round;
    }
    Root()->GetFirstChild()->RemoveFromParent();
  }
}

// Rows with a box each, stacked by a layout in a window that clips them. Some hang a child over their neighbours.
class LongList {
 public:
  static constexpr INT32 kRowHeight = 24;

  LongList(CView* root, int rows) : mWindow(AddView(root, {20, 10, 420, 610})), mContent(AddView(&mWindow, {})) {
    mWindow.SetClipChildren(true);
    mContent.SetWidth(400);
    mContent.SetAutoHeight(true);
    mContent.SetLayout<CLinearLayout>(Axis::Vertical);
    for (int row = 0; row < rows; ++row) AddRow();
  }

  CView& Content() { return mContent; }

  // Placed from elsewhere, it ends the stack, so that every row is looked at.
  CView& AddLooseRow() {
    CView& loose = Create<CView>(&mContent);
    loose.SetQuietGeometry(true);
    loose.SetPositionOrigin(&mWindow);
    loose.SetSize(1, 1);
    return loose;
  }

  void Change(std::mt19937& random) {
    const auto between = [&random](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    CView* row = mContent.GetFirstChild();
    for (int skip = between(0, mRows - 1); skip > 0 && row->GetNextSibling(); --skip) row = row->GetNextSibling();
    switch (between(0, 7)) {
      case 0:
      case 1: mContent.SetY(-between(0, mContent.GetHeight())); break;
      case 2: row->SetBackgroundColor(0xFF000000 | random()); break;
      case 3: row->SetVisible(!row->GetVisible()); break;
      case 4: row->SetHeight(between(1, 3 * kRowHeight)); break;
      // A row outside the layout may lie anywhere, here in sight, and so breaks the order until it joins again.
      case 5:
        if (CView* quiet = std::exchange(mQuiet, nullptr)) {
          quiet->SetQuietGeometry(false);
        } else {
          mQuiet = row;
          row->SetQuietGeometry(true);
          row->SetY(between(0, 600) - mContent.GetY());
        }
        mContent.NotifyLayoutChanged();
        break;
      case 6: row->GetFirstChild()->Redraw(); break;
      default: AddRow();
    }
  }

 private:
  void AddRow() {
    CView& row = AddView(&mContent, {0, 0, 400, kRowHeight}, 0xFF203040 + mRows);
    Create<CDrawable>(&row).GetView()->SetSize(300 - mRows % 7 * 20, kRowHeight - 4);
    if (mRows % 5 == 0) AddView(&row, {350, -8, 380, kRowHeight + 8}, 0x80FFFFFF);
    mContent.NotifyChildAdded(row);
    ++mRows;
  }

  CView& mWindow;
  CView& mContent;
  WeakView mQuiet;
  int mRows = 0;
};

TEST_F(Rendering, ALongListKeepsOnlyWhatIsInSightAndAfterChangesEqualsAFullRepaint) {
  LongList list(Root(), 300);
  // A box is 300 x 20 at most: what the rows that the screen can hold need, and a little.
  for (const INT32 y : {0, -2000, -6000, -2100}) {
    list.Content().SetY(y);
    RunPass();
    EXPECT_LT(COffscreenSurface::TotalBytes(), 40U * 300 * 20 * 4) << "scrolled to " << y;
  }
  std::mt19937 random(7);
  for (int round = 0; round < 30; ++round) {
    for (int changes = 0; changes < 3; ++changes) list.Change(random);
    RunPass();
    const host::Picture pieced = machine.Screenshot();
    CView& loose = list.AddLooseRow();
    RedrawAll(*Root());
    Root()->Invalidate();
    RunPass();
    loose.RemoveFromParent();
    ASSERT_TRUE(pieced == machine.Screenshot()) << "round " << round;
  }
}

// The rows that a scroll or a hidden row moves out of sight learn where they are only when asked; the pointer and a
// caller find each row where a fresh layout would put it.
TEST_F(Rendering, ALongListsRowsAreWhereAFreshLayoutPutsThemForThePointerAndForCallers) {
  LongList list(Root(), 300);
  CView& content = list.Content();
  CView& early = *content.GetFirstChild()->GetNextSibling()->GetNextSibling();
  const INT32 left = content.GetScreenX() + 5;
  for (const INT32 y : {-2000, -6000, -2110, -30, -2000}) {
    content.SetY(y);
    early.SetVisible(!early.GetVisible());
    RunPass();
    std::vector<std::pair<INT32, const CView*>> tops;
    INT32 top = 10 + y;
    for (const CView& row : content.Children()) {
      if (row.GetVisible()) tops.emplace_back(std::exchange(top, top + row.GetHeight()), &row);
    }
    for (INT32 pointer = 12; pointer < 608; pointer += 7) {
      const auto below = std::ranges::upper_bound(tops, pointer, {}, [](const auto& row) { return row.first; });
      const CView* row = std::prev(below)->second;
      const CView* hit = Root()->HitTest(left, pointer, false);
      EXPECT_TRUE(hit == row || hit->IsInside(*row)) << "scrolled to " << y << ", pointer at " << pointer;
    }
    for (const auto& [rowTop, row] : tops) {
      ASSERT_EQ(row->GetScreenY(), rowTop) << "scrolled to " << y;
      for (const CView& part : row->Children()) ASSERT_EQ(part.GetScreenY(), rowTop + part.GetY());
    }
  }
}

// Rows that change together, before one pass of their list's layout and one frame, move the rows after them once;
// every row is then where a fresh layout puts it, and the screen as a full repaint draws it.
TEST_F(Rendering, ALongListsRowsThatChangeTogetherLandWhereAFreshLayoutPutsThem) {
  LongList list(Root(), 300);
  CView& content = list.Content();
  const auto expectFreshLayout = [&content](int round) {
    INT32 top = 0;
    INT32 bottom = 0;  // a row outside the layout counts too
    for (const CView& row : content.Children()) {
      if (!row.GetVisible()) continue;
      bottom = std::max(bottom, row.GetY() + row.GetHeight());
      if (row.GetQuietGeometry()) continue;
      ASSERT_EQ(row.GetY(), top) << "round " << round;
      ASSERT_EQ(row.GetScreenY(), content.GetScreenY() + top) << "round " << round;
      top += row.GetHeight();
    }
    EXPECT_EQ(content.GetHeight(), bottom) << "round " << round;
  };
  std::mt19937 random(11);
  for (int round = 0; round < 40; ++round) {
    {
      const LayoutHold hold;
      for (int changes = 0; changes < 4; ++changes) list.Change(random);
    }
    RunPass();
    expectFreshLayout(round);
    const host::Picture pieced = machine.Screenshot();
    RedrawAll(*Root());
    Root()->Invalidate();
    RunPass();
    ASSERT_TRUE(pieced == machine.Screenshot()) << "round " << round;
  }
  // A row that leaves the layout where it lies takes no room from then on.
  CView& row = *content.GetLastChild()->GetPrevSibling();
  row.SetQuietGeometry(true);
  content.NotifyLayoutChanged();
  expectFreshLayout(-1);
}

// It stays where its origin is, and so in the area that its parent keeps for the views below it.
TEST_F(Rendering, AChildPlacedFromElsewhereIsDrawnAfterItsParentMoved) {
  CView& window = AddView(Root(), {0, 0, 400, 400});
  CView& content = AddView(&window, {0, 0, 100, 100}, kBlue);
  CView& loose = AddView(&content, {300, 300, 340, 340}, kRed);
  loose.SetPositionOrigin(&window);
  RunPass();
  content.SetY(-50);
  RunPass();
  loose.SetBackgroundColor(kBlue);
  RunPass();
  EXPECT_EQ(PixelAt(320, 320), kBlue);
}

TEST_F(Rendering, AnAreaPaintedInPartsAroundAnOpaqueViewEqualsOnePaintedWhole) {
  const gfx::IntRect corner{0, 0, 300, 240};
  AddView(Root(), {40, 30, 260, 200}, kBlue);
  for (unsigned seed = 0; seed < 6; ++seed) {
    RandomTree tree(Root(), seed);
    for (int round = 0; round < 12; ++round) {
      for (int changes = tree.Between(1, 4); changes > 0; --changes) tree.Change();
      RunPass();
      ASSERT_TRUE(PaintedInPartsAsWhole(corner)) << "seed " << seed << ", round " << round;
    }
    Root()->GetLastChild()->RemoveFromParent();
  }
}

// The picture hides the blue in parts, and the blue hides the rest of the corner.
TEST_F(Rendering, APictureHidesWhatLiesUnderItOnlyWhereItIsOpaque) {
  const gfx::IntRect corner{0, 0, 300, 240};
  AddView(Root(), {40, 30, 260, 200}, kBlue);
  machine.AttachUsbStick().Put(u"\\framed.png",
                               ReadBinaryFile(SourcePath("tests/engine/text/images/samples/framed.png")));
  CView& framed = AddView(Root(), {70, 50, 270, 210});
  framed.SetImageFile("file://framed.png");
  framed.SetImageVisible(true);
  AddView(Root(), {90, 80, 120, 100}, kRed);
  RunPass();
  for (int x = 220; x < 226; ++x) EXPECT_EQ(PixelAt(x, 100), kBlue) << "the gap at " << x;

  EXPECT_TRUE(PaintedInPartsAsWhole(corner));
}

// A picture of one colour and the colours laid over all of it are filled in as one, which must look as laying each in
// turn does. A clipping parent keeps one of them from part of the area.
TEST_F(Rendering, PlainLayersOverAPlainPictureLookAsIfEachWereLaidInTurn) {
  machine.AttachUsbStick().Put(u"\\plain.png",
                               ReadBinaryFile(SourcePath("tests/engine/text/images/samples/plain.png")));
  const gfx::IntRect panelArea{100, 100, 140, 120};
  CView& panel = AddView(Root(), panelArea);
  panel.SetImageFile("file://plain.png");
  panel.SetImageVisible(true);
  AddView(&panel, {0, 0, 40, 20}, 0x55FFFFFF);
  CView& half = AddView(&panel, {0, 0, 20, 20});
  half.SetClipChildren(true);
  AddView(&half, {0, 0, 40, 20}, 0x80FF0000);
  CView& top = AddView(&panel, {0, 0, 40, 20}, 0x40000000);
  RunPass();
  // Only the panel's area is painted again, and the panel covers it.
  top.SetBackgroundColor(0x40102030);
  RunPass();

  gfx::Bitmap expected;
  ASSERT_TRUE(expected.Allocate(40, 20));
  gfx::Canvas canvas(expected);
  canvas.Fill(0xFF15181C);
  canvas.FillRect(gfx::IntRect{0, 0, 40, 20}, 0x55FFFFFF);
  canvas.FillRect(gfx::IntRect{0, 0, 20, 20}, 0x80FF0000);
  canvas.FillRect(gfx::IntRect{0, 0, 40, 20}, 0x40102030);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      ASSERT_EQ(PixelAt(panelArea.Left + x, panelArea.Top + y), expected.Row(y)[x]) << x << ", " << y;
    }
  }
}

TEST_F(Rendering, AnIdlePassCopiesNothingAndASmallChangeOnlyItsArea) {
  CView& page = AddView(Root(), {0, 0, 1024, 768}, kBlue);
  CItemBase& container = Create<CItemBase>(&page);
  container.GetView()->SetSize(1024, 768);
  CView& small = AddView(container.GetInnerView(), {10, 10, 30, 20}, kRed);
  Settle();
  EXPECT_LT(COffscreenSurface::TotalBytes(), 100'000U);

  const UINT64 before = PixelsCopied();
  page.SetVisible(true);
  page.SetSize(1024, 768);
  page.SetBackgroundColor(kBlue);
  container.GetView()->Redraw();
  Wait(300);
  EXPECT_EQ(PixelsCopied(), before);

  small.SetX(100);
  RunPass();
  EXPECT_EQ(PixelsCopied() - before, 2U * 20 * 10);
  EXPECT_EQ(PixelAt(10, 10), kBlue);
  EXPECT_EQ(PixelAt(100, 10), kRed);
}

TEST_F(Rendering, DirtyAreasNeverOverlapAndTooManyBecomeTheScreen) {
  Settle();
  const auto copiedFor = [this](const std::vector<gfx::IntRect>& areas) {
    const UINT64 before = PixelsCopied();
    for (const gfx::IntRect& area : areas) GetRenderManager().AddDirtyRect(area);
    RunPass();
    return PixelsCopied() - before;
  };
  // The third joins the second, which then reaches the first.
  EXPECT_EQ(copiedFor({{0, 0, 10, 10}, {0, 20, 30, 30}, {20, 0, 30, 25}}), 30U * 30);

  std::vector<gfx::IntRect> dots;
  dots.reserve(41);
  for (int i = 0; i < 40; ++i) dots.push_back(gfx::IntRect::FromSize(2 * i, 0, 1, 1));
  EXPECT_EQ(copiedFor(dots), 40U);
  dots.push_back({0, 5, 1, 6});
  EXPECT_EQ(copiedFor(dots), 1024U * 768);
}

TEST_F(Rendering, ClipsFadesAndTurnsChildrenWithTheirParent) {
  CView& parent = AddView(Root(), {100, 100, 200, 200});
  AddView(&parent, {50, 0, 150, 10}, gfx::kWhite);
  RunPass();
  EXPECT_EQ(PixelAt(240, 105), gfx::kWhite);

  parent.SetClipChildren(true);
  parent.SetAlpha(128);
  RunPass();
  EXPECT_EQ(PixelAt(240, 105), gfx::kBlack);
  EXPECT_EQ(PixelAt(190, 105), 0xFF808080);

  parent.SetPivotX(50);
  parent.SetPivotY(50);
  parent.SetRotation(90);
  RunPass();
  EXPECT_EQ(PixelAt(170, 105), gfx::kBlack);
  EXPECT_EQ(PixelAt(195, 170), 0xFF808080);
}

TEST_F(Rendering, AViewOffTheScreenGivesItsSurfaceBackAndIsDrawnAgainOnItsReturn) {
  Settle();
  const size_t before = COffscreenSurface::TotalBytes();
  CView& holder = AddView(Root(), {0, 0, 100, 40});
  // Over a colour of its own, the box is drawn into the view's own pixels.
  CView& drawable = *Create<CDrawable>(&holder).GetView();
  drawable.SetSize(100, 40);
  drawable.SetBackgroundColor(0x40FFFFFF);
  RunPass();
  const gfx::Color box = PixelAt(50, 20);
  EXPECT_NE(box, PixelAt(5, 20));
  EXPECT_EQ(COffscreenSurface::TotalBytes() - before, 100U * 40 * 4);

  holder.SetX(-101);
  holder.Redraw();
  RunPass();
  EXPECT_EQ(COffscreenSurface::TotalBytes(), before);
  holder.SetX(0);
  RunPass();
  EXPECT_EQ(PixelAt(50, 20), box);
}

// A list's rows show the same few boxes, which are drawn once and shared, also after more looks than are kept.
TEST_F(Rendering, BoxesThatLookAlikeShareTheirPixelsForAsLongAsOneShowsThem) {
  Settle();
  const size_t before = COffscreenSurface::TotalBytes();
  for (INT32 row = 0; row < 12; ++row) {
    CView& box = *Create<CDrawable>(Root()).GetView();
    box.SetPosition(0, row * 40);
    box.SetSize(row < 2 ? 100 : 100 + row, 40);
  }
  RunPass();
  EXPECT_EQ(COffscreenSurface::TotalBytes(), before);
  const host::Picture shown = machine.Screenshot();
  EXPECT_NE(PixelAt(50, 20), gfx::kBlack);
  EXPECT_EQ(PixelAt(50, 20), PixelAt(50, 60));

  RedrawAll(*Root());
  Root()->Invalidate();
  RunPass();
  EXPECT_TRUE(shown == machine.Screenshot());
}

TEST_F(Rendering, FiltersAViewAndBlursWhatLiesBehindOne) {
  CView& red = AddView(Root(), {0, 0, 100, 100}, kRed);
  red.SetColorMatrix({0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0, /**/ 1, 0, 0, 0, 0, /**/ 0, 0, 0, 1, 0});
  red.SetColorMatrixEnabled(true);
  CView& front = AddView(Root(), {300, 300, 400, 400}, kRed);
  front.SetBlurBehind(true);
  RunPass();
  EXPECT_EQ(PixelAt(50, 50), kBlue);
  EXPECT_EQ(PixelAt(100, 50), gfx::Argb(255, 0, 0, 255 * 10 / 21));
  EXPECT_EQ(PixelAt(300, 300), kRed);

  front.SetVisible(false);
  RunPass();
  EXPECT_EQ(PixelAt(100, 50), gfx::kBlack);
}

TEST_F(Rendering, DrawsEdgeLinesAndGlows) {
  const auto add = [this](CLineDecoration::Mode mode, INT32 y) {
    CView& view = *Create<CLineDecoration>(Root(), mode).GetView();
    view.SetY(y);
    view.SetSize(100, 4);
    view.SetForegroundColor(kRed);
  };
  add(CLineDecoration::Mode::FarEdge, 0);
  add(CLineDecoration::Mode::GlowFromRight, 10);
  RunPass();
  EXPECT_EQ(PixelAt(50, 2), gfx::kBlack);
  EXPECT_EQ(PixelAt(50, 3), kRed);
  EXPECT_GT(gfx::RedOf(PixelAt(99, 10)), 240);
  EXPECT_LT(gfx::RedOf(PixelAt(1, 10)), 15);
}

TEST_F(Rendering, NoStickCanStandInForAMissingImage) {
  machine.AttachUsbStick().Put(u"\\invalid.png",
                               ReadBinaryFile(SourcePath("tests/engine/text/images/samples/colors.png")));
  EXPECT_TRUE(ImageCacheLoadFile("file://missing.png").IsEmpty());
}

TEST_F(Rendering, ImagesAreDecodedOnceAndAMissingOneDrawsNothing) {
  const gfx::Bitmap& pointer = ImageCacheLoadById(gToolkitImagePackageGuid, POINTER_IMAGE_NORMAL);
  EXPECT_FALSE(pointer.IsEmpty());
  EXPECT_EQ(&ImageCacheLoadById(EFI_GUID{}, POINTER_IMAGE_NORMAL), &pointer);
  EXPECT_TRUE(ImageCacheLoadById(EFI_GUID{}, 0).IsEmpty());
  EXPECT_TRUE(ImageCacheLoadFile("file://" + std::string(400, 'x')).IsEmpty());

  // Two paths that differ only far into them are two pictures.
  const std::string folder(300, 'f');
  host::Disk& stick = machine.AttachUsbStick();
  for (const char* name : {"colors.png", "colors.bmp"}) {
    stick.Put(Widen("\\" + folder + "\\" + name),
              ReadBinaryFile(SourcePath("tests/engine/text/images/samples/") + name));
  }
  const gfx::Bitmap& png = ImageCacheLoadFile("file://" + folder + "\\colors.png");
  const gfx::Bitmap& bmp = ImageCacheLoadFile("file://" + folder + "\\colors.bmp");
  EXPECT_FALSE(png.IsEmpty());
  EXPECT_NE(&png, &bmp);
  EXPECT_EQ(&ImageCacheLoadFile("file://" + folder + "\\colors.png"), &png);

  CView& view = AddView(Root(), {0, 0, 2, 2}, kBlue);
  view.SetImageVisible(true);
  view.SetImageById(gToolkitImagePackageGuid, 0xFFF0);
  RunPass();
  EXPECT_EQ(PixelAt(0, 0), kBlue);

  for (const gfx::Color color : {kRed, gfx::kWhite}) {
    view.SetImageFromPixels(std::array{color, color}, EFI_GUID{});
    RunPass();
    EXPECT_EQ(PixelAt(1, 0), color);
    EXPECT_EQ(PixelAt(1, 1), kBlue);
  }
}

// Serves an 8 x 8 BMP whose blue is the id's low byte, and notes the ids asked for.
std::vector<UINT16> gImagesFetched;
EFI_STATUS EFIAPI GetDot(const EFI_GUID*, UINT16 id, const void** data, UINTN* size) {
  static std::vector<UINT8> file;
  file = {'B', 'M', 246, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 8, 0, 0, 0, 8, 0, 0, 0, 1, 0, 24};
  file.resize(54);
  for (int pixel = 0; pixel < 64; ++pixel) file.insert(file.end(), {UINT8(id), 0, 0});
  gImagesFetched.push_back(id);
  *data = file.data();
  *size = file.size();
  return EFI_SUCCESS;
}

TEST_F(Rendering, DecodesAPictureWhenItIsFirstShown) {
  LocateProtocol<IMAGE_RESOURCE_PROTOCOL>()->GetImage = GetDot;
  // Ids that no earlier run in this process has decoded.
  static UINT16 unused = 0xE001;
  const UINT16 shown = unused++, hidden = unused++, hover = unused++;
  const auto fetched = [&] {
    std::vector<UINT16> ours;
    std::ranges::copy_if(gImagesFetched, std::back_inserter(ours), [&](UINT16 id) { return id >= shown; });
    return ours;
  };

  CView& visible = AddView(Root(), {100, 100, 108, 108}, kRed);
  CView& parent = AddView(Root(), {110, 100, 118, 108}, kRed);
  CView& inHidden = AddView(&parent, {0, 0, 8, 8}, kRed);
  parent.SetVisible(false);
  for (auto [view, id] : {std::pair{&visible, shown}, {&inHidden, hidden}}) {
    view->SetImageVisible(true);
    view->SetImageById(gToolkitImagePackageGuid, id);
  }
  // A picture for a state not yet shown, as a hover picture waits.
  visible.SetImageById(gToolkitImagePackageGuid, hover);
  visible.SetImageById(gToolkitImagePackageGuid, shown);
  EXPECT_TRUE(fetched().empty());

  RunPass();
  EXPECT_EQ(gfx::BlueOf(PixelAt(101, 101)), UINT8(shown));
  EXPECT_EQ(fetched(), std::vector{shown});

  parent.SetVisible(true);
  RunPass();
  EXPECT_EQ(gfx::BlueOf(PixelAt(111, 101)), UINT8(hidden));
  EXPECT_EQ(fetched(), (std::vector{shown, hidden}));

  // Once decoded, the same id is the same picture, and asking for it decodes nothing more.
  visible.SetImageById(gToolkitImagePackageGuid, hidden);
  EXPECT_EQ(visible.GetImage(), inHidden.GetImage());
  visible.SetImageById(gToolkitImagePackageGuid, shown);
  RunPass();
  EXPECT_EQ(gfx::BlueOf(PixelAt(101, 101)), UINT8(shown));
  EXPECT_EQ(fetched(), (std::vector{shown, hidden}));
}

TEST_F(Rendering, PutsASavedScreenBack) {
  CView& view = AddView(Root(), {0, 0, 10, 10}, kRed);
  RunPass();
  ScreenSurfaceSave();
  view.SetBackgroundColor(kBlue);
  RunPass();
  ScreenSurfaceRestore();
  EXPECT_EQ(PixelAt(5, 5), kRed);
}

}  // namespace
