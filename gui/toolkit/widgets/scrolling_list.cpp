#include "gui/toolkit/widgets/scrolling_list.h"

#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/focus_search.h"
#include "gui/toolkit/widgets/part_views.h"

CScrollingList::CScrollingList(CView* parent, Axis axis)
    : CItemBase(parent),
      mScrollBar(Create<CScrollBar>(GetInnerView(), axis)),
      mContent(Create<CView>(mScrollBar.GetView())),
      mLayout(mContent.SetLayout<CLinearLayout>(axis)) {
  mContent.SetAutoHeight(axis == Axis::Vertical);
  mContent.SetAutoWidth(axis == Axis::Horizontal);
  mScrollBar.SetContent(mContent);
}

void CScrollingList::ApplyAttributes(const AttributeList& list) {
  CItemBase::ApplyAttributes(list);
  mLayout.StartOffset = ScaleX(mLayoutValues.StartOffset);
  mLayout.Spacing = ScaleX(mLayoutValues.Spacing);
  mContent.RunLayout();
}

void CScrollingList::OnWidthChanged() {
  CItemBase::OnWidthChanged();
  OfferWidth(mContent, GetInnerView()->GetWidth());
  mScrollBar.GetView()->SetWidth(GetInnerView()->GetWidth());
}

void CScrollingList::OnHeightChanged() {
  CItemBase::OnHeightChanged();
  OfferHeight(mContent, GetInnerView()->GetHeight());
  mScrollBar.GetView()->SetHeight(GetInnerView()->GetHeight());
}

bool CScrollingList::SticksOut(const CView& view, ScrollEdge edge) const {
  return SticksOutOf(*GetInnerView(), view, mLayout.Orientation, edge);
}

void CScrollingList::ScrollTo(const CView& view, ScrollEdge edge, INT32 margin) {
  ScrollIntoViewAnimated(mContent, view, *GetInnerView(), margin, mLayout.Orientation, edge);
}

void CScrollingList::Reveal(const CView& view, ScrollEdge edge, INT32 margin) {
  if (view.IsInside(mContent) && SticksOut(view, edge)) ScrollTo(view, edge, margin);
}

void CScrollingList::RevealAtOnce(const CView& view, INT32 margin) {
  if (!view.IsInside(mContent)) return;
  for (const ScrollEdge edge : {ScrollEdge::End, ScrollEdge::Start}) {
    if (SticksOut(view, edge)) return ScrollIntoView(mContent, view, *GetInnerView(), margin, edge);
  }
}
