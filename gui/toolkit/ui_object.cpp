#include "gui/toolkit/ui_object.h"

CUiObject::CUiObject(CView* parent) : mView(new CView(parent)) { mView->mDelegate.reset(this); }

void CUiObject::AnnounceToParent() {
  if (CView* parent = mView->GetParent()) parent->NotifyChildAdded(*mView);
}

void CUiObject::PassToParent(void (CView::*handler)(const PointerEvent&), const PointerEvent& event) {
  if (CView* parent = mView->GetParent()) (parent->*handler)(event);
}

void CUiObject::OnPointerDown(const PointerEvent& event) { PassToParent(&CView::OnPointerDown, event); }
void CUiObject::OnPointerUp(const PointerEvent& event) { PassToParent(&CView::OnPointerUp, event); }
void CUiObject::OnPointerUpOutside(const PointerEvent& event) { PassToParent(&CView::OnPointerUpOutside, event); }
void CUiObject::OnClick(const PointerEvent& event) { PassToParent(&CView::OnClick, event); }
void CUiObject::OnThirdButton(const PointerEvent& event) { PassToParent(&CView::OnThirdButton, event); }
void CUiObject::OnPointerEnter(const PointerEvent& event) { PassToParent(&CView::OnPointerEnter, event); }
void CUiObject::OnPointerLeave(const PointerEvent& event) { PassToParent(&CView::OnPointerLeave, event); }
