#include "gui/toolkit/widgets/separator.h"

#include "gui/toolkit/line_decoration.h"

CSeparatorWidget::CSeparatorWidget(CView* parent)
    : CItemBase(parent), mLine(*Create<CLineDecoration>(GetInnerView(), CLineDecoration::Mode::Solid).GetView()) {}

void CSeparatorWidget::ApplyAttributes(const AttributeList& list) {
  CItemBase::ApplyAttributes(list);
  const gfx::Color color = list.Get(ATTR_TEXT_COLOR).value_or(0);
  mLine.SetForegroundColor(color != 0 ? color : gfx::kWhite);
}

void CSeparatorWidget::OnYChanged() { mLine.SetY(GetInnerView()->GetHeight() / 2); }

void CSeparatorWidget::OnWidthChanged() {
  CItemBase::OnWidthChanged();
  mLine.SetWidth(GetInnerView()->GetWidth());
}

void CSeparatorWidget::OnHeightChanged() {
  CItemBase::OnHeightChanged();
  mLine.SetHeight(2);
}
