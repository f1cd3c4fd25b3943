#pragma once

#include "gui/toolkit/view.h"

class CDrawable;
class CItemBase;
class CTextObject;

// The classes that others must be able to recognise. A subclass is of its base's kind until it sets its own.
enum class ObjectKind : UINT8 { None, PageContainer, SetupPageContainer, VerticalList, HorizontalList, TreeNode };

// The root class of everything that draws into a view or answers its events.
//
// An object makes its own view under the parent it is given, and is that view's delegate. The parent owns the view
// and the view owns the object, so make one with Create<T>(parent), keep a plain pointer, and free a whole tree with
// RemoveFromParent() on its top view. An object is destroyed before the views below it.
class CUiObject {
 public:
  // The parent's layout learns of the view only through AnnounceToParent().
  explicit CUiObject(CView* parent);
  CUiObject(const CUiObject&) = delete;
  CUiObject& operator=(const CUiObject&) = delete;
  virtual ~CUiObject() = default;

  CView* GetView() const { return mView; }
  void AddRef() { mView->AddRef(); }
  void Release() { mView->Release(); }

  ObjectKind GetKind() const { return mKind; }
  bool IsKindOf(ObjectKind kind) const { return kind != ObjectKind::None && kind == mKind; }
  virtual CDrawable* AsDrawable() { return nullptr; }
  virtual CItemBase* AsItem() { return nullptr; }
  virtual CTextObject* AsText() { return nullptr; }

  // Called only for a view with HasContent.
  virtual void Draw(COffscreenSurface&) {}

  // While an event, action, code or timer is being delivered, the view that receives it and all its ancestors stay
  // alive, even if a handler removes them from the screen.

  // These pass the event to the parent view.
  virtual void OnPointerDown(const PointerEvent& event);
  virtual void OnPointerUp(const PointerEvent& event);
  // For the focused view: a press was released that began on another view.
  virtual void OnPointerUpOutside(const PointerEvent& event);
  virtual void OnClick(const PointerEvent& event);
  virtual void OnThirdButton(const PointerEvent& event);
  // Comes with every move over the view, not only the first.
  virtual void OnPointerEnter(const PointerEvent& event);
  virtual void OnPointerLeave(const PointerEvent& event);

  virtual void OnPointerDrag(const PointerEvent&) {}
  // True when the action was taken.
  virtual bool OnAction(TUI_ACTION_CODE) { return false; }
  virtual void OnKeyCode(KEY_CODE) {}
  virtual void OnFocusIn() {}
  virtual void OnFocusOut() {}
  virtual void OnTimer(UINT32 /*argument*/) {}
  virtual void UpdateHighlighted() {}

  // Called inside the view's setters, even when the value stays the same.
  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}

 protected:
  void SetKind(ObjectKind kind) { mKind = kind; }
  void AnnounceToParent();
  void PassToParent(void (CView::*handler)(const PointerEvent&), const PointerEvent& event);

 private:
  CView* const mView;
  ObjectKind mKind = ObjectKind::None;
};
