#include "gui/toolkit/widgets/scale.h"

#include "gui/toolkit/text/fonts.h"
#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/part_views.h"
#include "gui/toolkit/widgets/text_item.h"

namespace {

constexpr INT64 kFullScale = 900;
// A view or the canvas turned by a skin's angle and a quarter turn more points where the skin means.
constexpr INT64 kSkinToViewAngle = 90;
constexpr INT32 kCaptionFontSize = 18;
constexpr INT64 kMajorStep = 30;
constexpr INT64 kMinorStep = 6;
constexpr INT32 kPivot = 100;
constexpr INT32 kCaptionPercent = 57;
constexpr float kRingRatio = 0.8f;
constexpr INT32 kLabelSize = 10;
constexpr float kLabelDrop = 20;
constexpr gfx::Color kLabelColor = 0xFF404040;

struct TickStyle {
  float Width;
  float Length;
  gfx::Color Ink;
};

constexpr TickStyle kMajorTick{3, 8, 0xFFD06515};
constexpr TickStyle kMinorTick{2, 5, 0xFF404040};

void ShowSkinImage(const AttributeList& list, const ImageAttributes& ids, CView& view) {
  ItemImage image;
  list.Read(ids, image);
  OfferImage(view, image);
}

}  // namespace

CScaleWidget::CScaleWidget(CView* parent)
    : CItemBase(parent),
      mFirstOverlay(Create<CView>(GetInnerView())),
      mSecondOverlay(Create<CView>(GetInnerView())),
      mCaption(CreateItemText(GetInnerView())) {
  for (CView* overlay : {&mFirstOverlay, &mSecondOverlay}) {
    overlay->SetPivotX(ScaleX(kPivot));
    overlay->SetPivotY(ScaleY(kPivot));
  }
  mCaption.FontSize = kCaptionFontSize;
  mCaption.HAlign = TEXT_ALIGN_CENTER;
  mCaption.GetView()->SetAutoSize(true);
  mCaption.SetText(u"0");
}

void CScaleWidget::ApplyAttributes(const AttributeList& list) {
  CItemBase::ApplyAttributes(list);
  ShowSkinImage(list, kScaleBackgroundImageAttributes, *GetView());
  ShowSkinImage(list, kScaleOverlay1ImageAttributes, mFirstOverlay);
  ShowSkinImage(list, kScaleOverlay2ImageAttributes, mSecondOverlay);
  list.Read(ATTR_SCALE_MINIMUM, mMinimumAngle);
  list.Read(ATTR_SCALE_MAXIMUM, mMaximumAngle);
  mCaption.Refresh();
  GetView()->Redraw();
}

void CScaleWidget::SetQuestionData(QuestionData data) {
  CItemBase::SetQuestionData(std::move(data));
  const auto* range = std::get_if<NumberRange>(&mQuestionData);
  if (range && IsSignedFormat(mValueFormat)) mBase = range->Base;
}

void CScaleWidget::SetBoundValue(WidgetValue value) {
  CItemBase::SetBoundValue(std::move(value));
  const auto number = static_cast<INT64>(ReadNumberByFormat(mBoundValue, VALUE_FORMAT_U16));
  const INT64 angle = mMinimumAngle + kSkinToViewAngle + (mMaximumAngle - mMinimumAngle) * number / kFullScale;
  for (CView* overlay : {&mFirstOverlay, &mSecondOverlay}) overlay->SetRotation(static_cast<INT32>(angle));
  mCaption.SetText(FormatValueText(WidgetValue::FromNumber(number), mValueFormat, mBase));
}

void CScaleWidget::OnWidthChanged() {
  CItemBase::OnWidthChanged();
  const INT32 width = GetInnerView()->GetWidth();
  for (CView* overlay : {&mFirstOverlay, &mSecondOverlay}) overlay->SetWidth(width);
  mCaption.GetView()->SetX(width * kCaptionPercent / 100);
}

void CScaleWidget::OnHeightChanged() {
  CItemBase::OnHeightChanged();
  const INT32 height = GetInnerView()->GetHeight();
  for (CView* overlay : {&mFirstOverlay, &mSecondOverlay}) overlay->SetHeight(height);
  mCaption.GetView()->SetY(height * kCaptionPercent / 100);
}

void CScaleWidget::Draw(COffscreenSurface& surface) {
  for (INT64 degrees = 0; degrees <= mMaximumAngle - mMinimumAngle; degrees += kMinorStep) {
    DrawTick(surface.Canvas(), degrees);
  }
}

// Each is drawn at the top of a canvas that is turned to its place, `degrees` past the minimum.
void CScaleWidget::DrawTick(gfx::Canvas& canvas, INT64 degrees) const {
  const gfx::Point center = gfx::PixelPoint(GetView()->GetWidth() / 2, GetView()->GetHeight() / 2);
  const gfx::SavedCanvas saved(canvas);
  canvas.Rotate(static_cast<float>(kSkinToViewAngle + mMinimumAngle + degrees), center);

  const bool major = degrees % kMajorStep == 0;
  const TickStyle& tick = major ? kMajorTick : kMinorTick;
  const float top = static_cast<float>(GetView()->GetHeight()) * (1 - kRingRatio) / 2;
  canvas.DrawLine({center.X, top}, {center.X, top + tick.Length},
                  {.Ink = tick.Ink, .StrokeWidth = tick.Width, .AntiAlias = true});

  // The first tick has no number, and the last of a full circle lies on it.
  const INT64 sweep = mMaximumAngle - mMinimumAngle;
  if (!major || degrees == 0 || (degrees == sweep && sweep == 360)) return;
  const std::u16string number = FormatDecimalW(kFullScale * degrees / sweep);
  const auto width = static_cast<float>(number.size() * kLabelSize) / 2;
  canvas.DrawText(number, {center.X - width / 2, top + tick.Length + kLabelDrop}, UiFont(kLabelSize),
                  {.Ink = kLabelColor});
}
