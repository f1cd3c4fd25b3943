#include "gui/toolkit/drawable.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/gfx/opaque_block.h"

CDrawable::CDrawable(CView* parent) : CUiObject(parent), mInnerView(&Create<CView>(GetView())) {
  mInnerView->SetClipChildren(true);
  SetInnerMarginX(mInnerMarginX);
  SetInnerMarginY(mInnerMarginY);
  GetView()->SetHasContent(true);
  AnnounceToParent();
}

void CDrawable::SetInnerMarginX(INT32 margin) {
  mInnerView->SetMarginX(margin);
  mInnerView->SetX(margin);
  if (std::exchange(mInnerMarginX, margin) != margin && GetView()->GetWidth() != 0) OnWidthChanged();
}

void CDrawable::SetInnerMarginY(INT32 margin) {
  mInnerView->SetMarginY(margin);
  mInnerView->SetY(margin);
  if (std::exchange(mInnerMarginY, margin) != margin && GetView()->GetHeight() != 0) OnHeightChanged();
}

void CDrawable::OnWidthChanged() { mInnerView->SetWidth(GetView()->GetWidth() - 2 * mInnerMarginX); }

void CDrawable::OnHeightChanged() { mInnerView->SetHeight(GetView()->GetHeight() - 2 * mInnerMarginY); }

namespace {

// All that a box's pixels depend on.
struct BoxLook {
  INT32 Width;
  INT32 Height;
  INT32 Inset;
  INT32 CornerRadius;
  std::optional<gfx::Color> Glow;
  std::optional<gfx::Color> Border;
  std::optional<gfx::Color> Fill;

  bool operator==(const BoxLook&) const = default;
  bool IsEmpty() const { return !Glow && !Border && !Fill; }
};

struct KeptBox {
  BoxLook Look;
  Ref<CSharedPicture> Picture;
};

// The rows of a form show a few boxes, each in a few colours, and a box is drawn again whenever the focus or the
// pointer comes or goes. Rasterising its glow and outline costs more than composing it, so the last few boxes drawn
// on nothing are kept, and the surfaces that show one share its pixels.
constexpr size_t kKeptBoxes = 8;
constexpr INT64 kLargestKeptBox = 32 * 1024;
std::vector<KeptBox> gKeptBoxes;  // the one used last at the end

void DrawBox(gfx::Canvas& canvas, const BoxLook& look) {
  const gfx::Rect box = gfx::Rect::From(gfx::IntRect{0, 0, look.Width, look.Height}.Grown(-look.Inset));
  const auto radius = static_cast<float>(look.CornerRadius);
  if (look.Glow) {
    canvas.FillRoundRect(box, radius,
                         {.Ink = *look.Glow, .AntiAlias = true, .Blur = {look.Inset - 2, gfx::BlurStyle::Outer}});
  }
  if (look.Border) {
    // On the box's outermost pixels: centred on its edge, the line would be a dim smear over two.
    canvas.StrokeRoundRect(box.Grown(-0.5F), radius, {.Ink = *look.Border, .StrokeWidth = 1, .AntiAlias = true});
  }
  if (look.Fill)
    canvas.FillRoundRect(look.Border ? box.Grown(-1) : box, radius, {.Ink = *look.Fill, .AntiAlias = true});
}

Ref<CSharedPicture> FindKeptBox(const BoxLook& look) {
  const auto kept = std::ranges::find(gKeptBoxes, look, &KeptBox::Look);
  if (kept == gKeptBoxes.end()) return nullptr;
  std::rotate(kept, kept + 1, gKeptBoxes.end());
  return gKeptBoxes.back().Picture;
}

// A filled box is opaque but for its edges, and composing copies that block rather than blending it.
gfx::IntRect LargestOpaqueBlock(const gfx::Bitmap& bitmap) {
  gfx::OpaqueBlockFinder blocks;
  for (int y = 0; y < bitmap.Height(); ++y) {
    blocks.Add(y, gfx::LongestOpaqueRun({bitmap.Row(y), static_cast<size_t>(bitmap.Width())}));
  }
  return blocks.Largest();
}

// Null when the box is too large to keep, or without memory for it.
Ref<CSharedPicture> KeepBox(const BoxLook& look) {
  if (INT64{look.Width} * look.Height > kLargestKeptBox) return nullptr;
  Ref picture(new CSharedPicture);
  if (!picture->Pixels.Allocate(look.Width, look.Height)) return nullptr;
  gfx::Canvas canvas(picture->Pixels);
  DrawBox(canvas, look);
  picture->Pixels.SetOpaqueArea(LargestOpaqueBlock(picture->Pixels));
  if (gKeptBoxes.size() == kKeptBoxes) gKeptBoxes.erase(gKeptBoxes.begin());
  gKeptBoxes.push_back({look, picture});
  return picture;
}

}  // namespace

void CDrawable::Draw(COffscreenSurface& surface) {
  const CView& view = *GetView();
  const auto part = [](bool shown, gfx::Color color) { return shown ? std::optional(color) : std::nullopt; };
  const BoxLook look{.Width = view.GetWidth(),
                     .Height = view.GetHeight(),
                     .Inset = mInset,
                     .CornerRadius = mCornerRadius,
                     .Glow = part(view.GetBoxGlow(), mGlowColor),
                     .Border = part(view.GetBoxBorder() && gfx::AlphaOf(mBorderColor) != 0, mBorderColor),
                     .Fill = part(view.GetBoxFill() && gfx::AlphaOf(mFillColor) != 0, mFillColor)};
  if (look.IsEmpty()) return;
  if (!surface.StartsClear()) return DrawBox(surface.Canvas(), look);
  Ref<CSharedPicture> kept = FindKeptBox(look);
  if (!kept) kept = KeepBox(look);
  if (!kept) return DrawBox(surface.Canvas(), look);
  surface.Show(std::move(kept));
}

void CDrawable::OnPointerDown(const PointerEvent& event) {
  if (MoveEnabled) {
    GetView()->BringToFront();
    mDrag.OnPress();
  } else if (ResizeEnabled) {
    mResize.OnPress();
  } else if (FlingEnabled) {
    mFling.OnPress();
  } else {
    CUiObject::OnPointerDown(event);
  }
}

void CDrawable::OnPointerUp(const PointerEvent& event) {
  if (MoveEnabled) {
    mDrag.OnRelease();
    CUiObject::OnPointerUp(event);
  } else if (ResizeEnabled) {
    mResize.OnRelease();
  } else if (FlingEnabled) {
    mFling.OnRelease();
  } else {
    CUiObject::OnPointerUp(event);
  }
}
