#pragma once

#include "gui/toolkit/attributes.h"
#include "gui/toolkit/drawable.h"
#include "gui/toolkit/question_data.h"
#include "gui/toolkit/widget_event.h"

enum ITEM_STATE : UINT8 { ITEM_STATE_NORMAL, ITEM_STATE_INACTIVE, ITEM_STATE_HIDDEN };

enum class Axis : UINT8 { Vertical, Horizontal };
// The edge of the viewport to which a child is scrolled: top or left, bottom or right.
enum class ScrollEdge : UINT8 { Start, End };

// The view that reported the focus last. Each container that passes VIEW_CODE_FOCUS_IN on puts its own view here.
// Null once that view is destroyed.
extern CView* gFocusedView;

// The base of every widget and container: state, skin, value, and the channel to its owner.
//
// The pages call SetCallbackContext, ApplyAttributes, SetEventCallback, SetItemKind, SetQuestionData, SetValueFormat,
// SetBoundValue, SetClickable, SetState and RegisterFocus in that order, and any of them again at any time.
// The focus list and the last key are the desktop's: see desktop.h.
class CItemBase : public CDrawable {
 public:
  explicit CItemBase(CView* parent);
  ~CItemBase() override;

  CItemBase* AsItem() final { return this; }

  // An override runs this one first.
  virtual void ApplyAttributes(const AttributeList& list);
  virtual void SetValueFormat(VALUE_FORMAT format) { mValueFormat = format; }
  virtual void SetItemKind(ITEM_KIND kind) { mItemKind = kind; }
  virtual void SetBoundValue(WidgetValue value) { mBoundValue = std::move(value); }
  virtual void SetQuestionData(QuestionData data) { mQuestionData = std::move(data); }
  // Visibility and focusability follow at once; the looks at the next RefreshVisualState.
  virtual void SetState(ITEM_STATE state);
  void SetCallbackContext(PAGE_ITEM_DESCRIPTOR* context) { mCallbackContext = context; }
  void SetEventCallback(WidgetEventCallback callback) { mEventCallback = std::move(callback); }
  void SetClickable(bool on) { GetView()->SetClickable(on); }
  // For the chosen entry of a group. The looks follow at the next RefreshVisualState.
  void SetSelected(bool on) { mSelected = on; }
  // Adds or updates a clickable item's entry in the focus list.
  void RegisterFocus();

  ITEM_STATE GetState() const { return mState; }
  VisualState GetVisualState() const;
  bool IsHovered() const { return mHovered; }
  bool IsFocused() const { return mFocused; }
  PAGE_ITEM_DESCRIPTOR* GetCallbackContext() const { return mCallbackContext; }
  const WidgetValue& GetBoundValue() const { return mBoundValue; }

  // What Enter or a click does.
  virtual void Activate() {}
  // The view that children are made under; null for a widget that takes none.
  virtual CView* GetContentChild() { return nullptr; }
  // Gives the box the colours of the visual state, where they are set.
  virtual void RefreshVisualState();

  // These four keep the flags and tell the ancestors. Overrides call them, then RefreshVisualState.
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  // Takes the navigation keys, and posts their codes to the ancestors.
  bool OnAction(TUI_ACTION_CODE action) override;
  // Passes on KEY_CODE_SHOW_FOCUSED and the two focus codes, and drops the rest.
  void OnKeyCode(KEY_CODE code) override;
  void UpdateHighlighted() override { mHighlighted = GetView()->GetHighlighted(); }

  // Moves `content` so that `child` lies `margin` pixels inside that edge of `viewport`.
  void ScrollIntoViewAnimated(CView& content, const CView& child, const CView& viewport, INT32 margin, Axis axis,
                              ScrollEdge edge);
  // The same at once, and vertically.
  void ScrollIntoView(CView& content, const CView& child, const CView& viewport, INT32 margin, ScrollEdge edge);

 protected:
  bool HasOwner() const { return mEventCallback && mCallbackContext; }
  // Reports if the item has an owner and is clickable, and tells whether it did.
  bool ReportEvent(WIDGET_EVENT_CODE code, WidgetValue data = {});
  // Reports whenever there is a callback. The result is the event's Handled.
  //
  // The owner may free the widget. It survives the call, and the key or pointer event that led to it; from a timer, a
  // listener or an animation, hold a HeldBranch if you go on afterwards.
  bool SendEvent(WidgetEvent& event);
  bool SendEvent(WidgetEvent&& event) { return SendEvent(event); }

  ITEM_STATE mState = ITEM_STATE_NORMAL;
  bool mHovered = false;
  bool mFocused = false;
  bool mHighlighted = false;
  bool mSelected = false;

  VALUE_FORMAT mValueFormat = VALUE_FORMAT_NONE;
  ITEM_KIND mItemKind = ITEM_KIND_NONE;
  WidgetValue mBoundValue;
  QuestionData mQuestionData;

  // The skin. The base class uses the box's colours and shows the last image given; the rest is for subclasses.
  AttributeList mAttributes;
  PerState<gfx::Color> mTextColors{.Normal = 0xFF404040};
  PerState<gfx::Color> mBackgroundColors;
  PerState<gfx::Color> mBoxBorderColors{.Focused = 0xFF1CECFE, .Hovered = 0xFF1CECFE};
  PerState<gfx::Color> mBoxFillColors{0x33FFFFFF, 0x33FFFFFF, 0x0CFFFFFF, 0x33FFFFFF};
  gfx::Color mSelectedTextColor = 0;
  PerState<ItemImage> mImages;
  PerState<ItemImage> mIcons;
  std::u16string mExtraText;
  std::optional<EFI_GUID> mFontName;
  INT32 mFontSize = 0;  // 0 when not given
  UINT8 mTextHorizontalAlign = 0;
  INT32 mOrientation = -1;

  // ATTR_EXTENT_EXTRA and ATTR_LAYOUT_VALUE_1 to 6, unscaled.
  struct {
    INT32 ExtentExtra = 0;
    INT32 StartX = 0;
    INT32 StartY = 0;
    INT32 ColumnSpacing = 0;
    INT32 RowSpacing = 0;
    INT32 StartOffset = 0;
    INT32 Spacing = 0;
  } mLayoutValues;

 private:
  void ApplyGeometry(const AttributeList& list);
  void ApplyColors(const AttributeList& list);
  void ApplyImages(const AttributeList& list);
  void ApplyLayoutValues(const AttributeList& list);
  void ShowPointerImage(UINT16 id);
  void OnMoveStep(double progress);

  PAGE_ITEM_DESCRIPTOR* mCallbackContext = nullptr;
  WidgetEventCallback mEventCallback;

  struct {
    WeakView View;
    INT32 FromX = 0;
    INT32 FromY = 0;
    INT32 ToX = 0;
    INT32 ToY = 0;
  } mMove;
  CAnimation mMoveAnimation{100, EaseInCubic, [this](double progress) { OnMoveStep(progress); }};
};

// The widget that owns a view, or null. The view may be null.
CItemBase* ItemOf(const CView* view);
