#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "gui/toolkit/event_listener.h"
#include "gui/toolkit/key_codes.h"
#include "gui/toolkit/layout.h"
#include "gui/toolkit/offscreen_surface.h"
#include "gui/toolkit/ref.h"
#include "gui/toolkit/weak_view.h"

class CUiObject;

struct PointerEvent {
  // Relative to the view that got the event first; they stay so on the way up the tree.
  INT32 X = 0;
  INT32 Y = 0;
  CView* Hit = nullptr;  // the view under the pointer; for a leave, the view that was left
};

enum VIEW_ALIGN : UINT8 { VIEW_ALIGN_START, VIEW_ALIGN_CENTER, VIEW_ALIGN_END, VIEW_ALIGN_NONE };

// A node of the retained tree that the screen is composed from. Its parent owns it; Create<CView>(parent) makes a
// bare one. Children are drawn from first to last, and hit from last to first.
class CView final {
 public:
  // Walks the children, first to last. The loop's body must not remove or reorder them.
  class ChildRange {
   public:
    explicit ChildRange(CView* first) : mView(first) {}
    ChildRange begin() const { return *this; }
    ChildRange end() const { return ChildRange(nullptr); }
    CView& operator*() const { return *mView; }
    void operator++() { mView = mView->mNextSibling; }
    bool operator==(const ChildRange&) const = default;

   private:
    CView* mView;
  };

  // Without a parent, somebody must take a Ref.
  explicit CView(CView* parent);
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;

  void AddRef() { ++mReferences; }
  void Release();

  // The tree.

  CView* GetParent() const { return mParent; }
  CView* GetFirstChild() const { return mFirstChild; }
  CView* GetLastChild() const { return mLastChild; }
  CView* GetNextSibling() const { return mNextSibling; }
  CView* GetPrevSibling() const { return mPrevSibling; }
  ChildRange Children() const { return ChildRange(mFirstChild); }
  CUiObject* GetDelegate() const { return mDelegate.get(); }
  // The nearest ancestor that has a delegate.
  CView* GetOwnedAncestor() const;
  // The nearest ancestor that clips its children, else the screen view.
  CView* GetContainer() const;
  // Strictly below it.
  bool IsInside(const CView& ancestor) const;
  // This view or the first below it with that tag.
  CView* FindByTag(UINTN tag);

  // Appends, taking the child from its old parent. The layout isn't told; NotifyChildAdded does that.
  void AddChild(CView& child);
  void NotifyChildAdded(CView& child);
  // Destroys the child and all below it, unless a Ref holds it.
  void RemoveChild(CView& child);
  void RemoveFromParent();
  void BringChildToFront(CView& child);
  void SendChildToBack(CView& child);
  void BringToFront();
  void SendToBack();
  // Puts these children into that order, behind the children that aren't named.
  void ReorderChildren(std::span<CView* const> order);

  // Geometry. X and Y count from the position origin, which is the parent unless another view is named.

  INT32 GetX() const { return mX; }
  INT32 GetY() const { return LaidY(); }
  INT32 GetWidth() const { return mWidth; }
  INT32 GetHeight() const { return mHeight; }
  void SetX(INT32 x);
  void SetY(INT32 y);
  void SetWidth(INT32 width);
  void SetHeight(INT32 height);
  void SetPosition(INT32 x, INT32 y);
  void SetSize(INT32 width, INT32 height);

  INT32 GetScreenX() const {
    CatchUp();
    return mScreenX;
  }
  INT32 GetScreenY() const {
    CatchUp();
    return mScreenY;
  }
  gfx::IntRect GetScreenRect() const {
    CatchUp();
    return HeldScreenRect();
  }
  INT32 OffsetXOf(const CView& other) const { return other.GetScreenX() - GetScreenX(); }
  INT32 OffsetYOf(const CView& other) const { return other.GetScreenY() - GetScreenY(); }
  bool ContainsPoint(INT32 screenX, INT32 screenY) const { return GetScreenRect().Contains(screenX, screenY); }
  bool IntersectsScreen() const;
  // The topmost view at that point. With `pointerOnly`, views below this one count only with PointerEnabled.
  CView* HitTest(INT32 screenX, INT32 screenY, bool pointerOnly);
  void MoveInsideContainer();

  VIEW_ALIGN GetHAlign() const { return mHAlign; }
  VIEW_ALIGN GetVAlign() const { return mVAlign; }
  void SetHAlign(VIEW_ALIGN align);
  void SetVAlign(VIEW_ALIGN align);
  // The distance from the edge that the view is aligned to. Setting it doesn't align again.
  INT32 GetMarginX() const { return mMarginX; }
  INT32 GetMarginY() const { return mMarginY; }
  void SetMarginX(INT32 margin) { mMarginX = margin; }
  void SetMarginY(INT32 margin) { mMarginY = margin; }
  void ApplyAlignment();

  CView* GetPositionOrigin() const { return mPositionOrigin; }
  void SetPositionOrigin(CView* origin);
  // The position origin of the children added from now on, except those with IgnoreChildOrigin.
  CView* GetChildOrigin() const { return mChildOrigin; }
  void SetChildOrigin(CView* origin) { mChildOrigin = origin; }
  void SetIgnoreChildOrigin(bool on) { mIgnoreChildOrigin = on; }
  void SetKeepInsideContainer(bool on) { mKeepInsideContainer = on; }

  // Layout.

  CLayout* GetLayout() const { return mLayout.get(); }
  // Makes the view's layout and runs it: view.SetLayout<CLinearLayout>().
  template <typename Layout, typename... Arguments>
  Layout& SetLayout(Arguments&&... arguments) {
    mLayout = std::make_unique<Layout>(std::forward<Arguments>(arguments)...);
    RunLayout();
    return static_cast<Layout&>(*mLayout);
  }
  // One pass of the layout, if there is one.
  void RunLayout();
  // RunLayout; under a LayoutHold, once at its end.
  void RunLayoutOrHold();
  // RunLayout, then VIEW_NOTIFY_LAYOUT; under a LayoutHold, once at its end.
  void NotifyLayoutChanged();
  void OnChildGeometryChanged(bool notify);
  void AutoSizeToChildren();
  // For a layout that stacks the children from the top, `spacing` apart, and has just placed them all: it keeps them
  // in an index, if they are many, so that a change to one of them moves those after it by one offset there rather
  // than each being placed again. A child learns its place from the index while it lasts.
  void KeepChildrenStacked(INT32 start, INT32 spacing);
  // Places the children that were kept so and those after them, if they were and with these figures; else false, and
  // the layout places them all.
  bool PlaceKeptChildren(INT32 start, INT32 spacing);

  // The view follows the extent of its visible children: AutoSize on both axes.
  bool GetAutoSize() const { return mAutoSize; }
  bool GetAutoWidth() const { return mAutoWidth; }
  bool GetAutoHeight() const { return mAutoHeight; }
  void SetAutoSize(bool on) { mAutoSize = on; }
  void SetAutoWidth(bool on) { mAutoWidth = on; }
  void SetAutoHeight(bool on) { mAutoHeight = on; }
  void SetAutoWidthPadding(INT32 padding) { mAutoWidthPadding = padding; }
  // The view stands outside its parent's layout.
  bool GetQuietGeometry() const { return mQuietGeometry; }
  void SetQuietGeometry(bool on);

  // Looks. A setter that gets the value it already has notifies the listeners, but draws nothing again.

  bool GetVisible() const { return mVisible; }
  void SetVisible(bool on);
  UINT8 GetAlpha() const { return mAlpha; }
  void SetAlpha(UINT8 alpha);
  UINT8 GetEffectiveAlpha() const;
  gfx::Color GetBackgroundColor() const { return mBackgroundColor; }
  void SetBackgroundColor(gfx::Color color);
  // The colour of a text or a line. A new view takes its parent's.
  gfx::Color GetForegroundColor() const { return mForegroundColor; }
  void SetForegroundColor(gfx::Color color);
  bool GetClipChildren() const { return mClipChildren; }
  void SetClipChildren(bool on);
  // Without it the view shows nothing of its own. Colours, boxes and ImageVisible turn it on.
  bool GetHasContent() const { return mHasContent; }
  void SetHasContent(bool on);

  // Which parts of a drawable's box are drawn. A text with BoxGlow glows.
  bool GetBoxGlow() const { return mBoxGlow; }
  bool GetBoxBorder() const { return mBoxBorder; }
  bool GetBoxFill() const { return mBoxFill; }
  void SetBoxGlow(bool on) { SetContentFlag(mBoxGlow, on); }
  void SetBoxBorder(bool on) { SetContentFlag(mBoxBorder, on); }
  void SetBoxFill(bool on) { SetContentFlag(mBoxFill, on); }

  // The image is stretched over the view, and shown only with ImageVisible. Null before one is set.
  const gfx::Bitmap* GetImage() const;
  bool GetImageVisible() const { return mImageVisible; }
  void SetImageVisible(bool on) { SetContentFlag(mImageVisible, on); }
  // With id 0 the GUID names a firmware file. It is decoded when the view first shows it or is asked for it: a page
  // gives pictures to hidden tabs, other modes and states that its first frame doesn't show.
  void SetImageById(const EFI_GUID& package, UINT16 id);
  void SetImageFile(std::string_view path);
  // Copies Width x Height pixels, replacing the picture kept under that key.
  void SetImageFromPixels(std::span<const UINT32> pixels, const EFI_GUID& key);

  // Degrees, clockwise, about the pivot, which is in the view's own coordinates.
  INT32 GetRotation() const { return mRotation; }
  INT32 GetPivotX() const { return mPivotX; }
  INT32 GetPivotY() const { return mPivotY; }
  void SetRotation(INT32 degrees) { SetPlacement(mRotation, degrees); }
  void SetPivotX(INT32 x) { SetPlacement(mPivotX, x); }
  void SetPivotY(INT32 y) { SetPlacement(mPivotY, y); }

  // A shadow widens the area that the view invalidates.
  void SetShadowEnabled(bool on) { SetPlacement(mShadowEnabled, on); }
  void SetShadowSize(INT32 size) { SetPlacement(mShadowSize, size); }
  gfx::BlurStyle GetBlurStyle() const { return mBlurStyle; }
  void SetBlurStyle(gfx::BlurStyle style) { mBlurStyle = style; }
  // Blurs the whole screen under the view.
  void SetBlurBehind(bool on);
  void SetColorMatrix(const gfx::ColorMatrix& matrix);
  void SetColorMatrixEnabled(bool on);
  void SetContentScale(float scale);
  void SetPreserveContent(bool on) { mPreserveContent = on; }
  // A promise that the content leaves no pixel translucent.
  void SetOpaque(bool on) { mOpaque = on; }
  // The view and all below it are composited from one bitmap.
  void SetCacheAsBitmap(bool on);

  // Drawing.

  // The area of the view and its children is composed again.
  void Invalidate();
  // The content is drawn again, in the next pass.
  void Redraw();
  void OnRenderRequested();
  bool IsRenderPending() const { return mNeedsRender; }
  // Brings the surfaces of the view and all below it up to date.
  void Render();
  // True for a view that is hidden or beside the screen; it and its children give their surfaces back.
  bool CheckOffScreen();
  void ReleaseSurfaces();
  // The content's pixels, for writing in place; Invalidate afterwards. Empty without memory.
  std::span<gfx::Pixel> GetPixelBuffer();

  // Listeners. Adding one again only widens its mask.

  void AddListener(CEventListener& listener, UINT32 mask);
  void RemoveListener(CEventListener& listener);
  void NotifyListeners(VIEW_NOTIFY_CODE code);

  // Input.

  // The owner's number or address.
  UINTN GetTag() const { return mTag; }
  void SetTag(UINTN tag) { mTag = tag; }
  bool GetPointerEnabled() const { return mPointerEnabled; }
  void SetPointerEnabled(bool on) { mPointerEnabled = on; }
  bool GetClickable() const { return mClickable; }
  void SetClickable(bool on) { mClickable = on; }
  bool GetFocusable() const { return mFocusable; }
  void SetFocusable(bool on) { mFocusable = on; }
  // While the view has the focus, keys go to the next entry of the focus list.
  bool GetKeysToNextFocus() const { return mKeysToNextFocus; }
  void SetKeysToNextFocus(bool on) { mKeysToNextFocus = on; }

  // The view through which the focus last entered this one.
  CView* GetFocusTarget() const { return mFocusTarget; }
  void SetFocusTarget(CView* view) { mFocusTarget = view; }
  // The first view that can take the focus in `start` or the siblings after (before) it. `start` may be null.
  static CView* FindNextFocusable(CView* start);
  static CView* FindPrevFocusable(CView* start);

  bool GetHighlighted() const { return mHighlighted; }
  bool GetHighlightTracking() const { return mHighlightTracking; }
  void SetHighlightTracking(bool on) { mHighlightTracking = on; }
  CView* GetHighlightedChild() const { return mHighlightedChild; }
  // With HighlightTracking: the highlight moves to the end of the chain of focus targets.
  void UpdateHighlight();

  // To the delegate.
  bool DispatchAction(TUI_ACTION_CODE action);
  void SendKeyCode(KEY_CODE code);
  void NotifyFocusIn();
  void NotifyFocusOut();
  void OnTimer(UINT32 argument);
  void OnClick(const PointerEvent& event);
  void OnThirdButton(const PointerEvent& event);
  void OnPointerDrag(const PointerEvent& event);
  // To the delegate, else to the parent.
  void OnPointerDown(const PointerEvent& event);
  void OnPointerUp(const PointerEvent& event);
  void OnPointerUpOutside(const PointerEvent& event);
  void OnPointerEnter(const PointerEvent& event);
  void OnPointerLeave(const PointerEvent& event);
  // To the nearest ancestor that has a delegate.
  void PostKeyCodeToAncestor(KEY_CODE code);
  // To this view and all below it, parents first.
  void BroadcastKeyCode(KEY_CODE code);

 private:
  friend class CUiObject;
  friend class Compositor;
  friend class WeakView;

  struct Subscription {
    UINT64 Number;
    CEventListener* Listener;
    UINT32 Mask;
  };

  using PointerHandler = void (CUiObject::*)(const PointerEvent&);

  ~CView();

  void LinkChild(CView& child, CView* before);
  void UnlinkChild(CView& child);
  void MoveChild(CView& child, CView* before);
  void Disown(CView& child);
  void LeaveInput();
  void LeaveInputWithChildren();

  bool DeferLayout(bool autoSize, bool notify);
  friend class LayoutHold;

  // Its own alignment against its parent.
  void AlignInParent();
  void SetCoordinate(INT32& coordinate, INT32 value, VIEW_NOTIFY_CODE code, void (CUiObject::*hook)());
  void SetExtent(INT32& extent, INT32 value, VIEW_NOTIFY_CODE code, void (CUiObject::*hook)());
  // The screen position again, and those of the views below it. `withOrigin`: the view moves because its origin
  // moved, and so its parent's area already holds the move.
  void UpdateScreenPosition(bool withOrigin = false);
  // In a long list only the rows in sight before and after the move: a scroll costs what the screen shows. False when
  // a child stays where another origin places it.
  bool UpdateChildrensScreenPositions(INT32 dy);
  // The screen rectangle as it was last worked out, which is where it is on the screen unless it lags.
  gfx::IntRect HeldScreenRect() const { return gfx::IntRect::FromSize(mScreenX, mScreenY, mWidth, mHeight); }
  // A row of a long list that was out of sight when the list moved keeps its old screen position, and so the views
  // below it theirs, until somebody asks for one of them.
  bool Lags() const {
    return mPositionOrigin &&
           (mScreenX != mX + mPositionOrigin->mScreenX || mScreenY != LaidY() + mPositionOrigin->mScreenY);
  }
  // A list that keeps its rows stacked holds where they are.
  INT32 LaidY() const { return mParent && mParent->mKeepsRows ? mParent->mRowTops[mRowIndex] : mY; }
  // A row of a long list, out of the rows of the screen that the list keeps in step with it.
  bool IsRowOutOfSight() const;
  // Brings the view and the views that it is placed from up to date.
  void CatchUp() const;
  void CatchUpWithOrigin() {
    if (Lags()) UpdateScreenPosition(true);
  }
  void UpdateFollowersOf(const CView& origin);
  void OnGeometrySet(bool changed, VIEW_NOTIFY_CODE code, void (CUiObject::*hook)());

  void SetContentFlag(bool& flag, bool on);
  void SetContentColor(gfx::Color& field, gfx::Color color);
  void SetImage(const gfx::Bitmap& image);
  void RequestRender(bool changed);
  // Marks the way from the screen view down to this one for the next render pass.
  void WantRenderVisit();
  void DrawContent();
  void InvalidateArea(gfx::IntRect area);
  // Where it and all below it may show: kept until one of them is placed, sized, shown or hidden anew.
  gfx::IntRect SubtreeArea() const;
  bool TakesInChildrensAreas() const { return mVisible && (!mClipChildren || mRotation != 0); }
  void OnSubtreeAreaChanged();
  // Its area may take in more without being worked out again: no view above it takes it in.
  bool KeepsAreaAsItGrows() const;
  // A child that lags moved: its tree's area joins this view's where it will land.
  void TakeInMovedChild(const CView& child);
  gfx::IntRect Placed(gfx::IntRect area) const;
  gfx::Point ScreenPivot() const { return gfx::PixelPoint(mScreenX + mPivotX, mScreenY + mPivotY); }

  // For the properties that change how the content lands on the screen.
  template <typename T>
  void SetPlacement(T& field, T value) {
    if (field == value) return;
    Invalidate();
    field = value;
    OnSubtreeAreaChanged();
    Invalidate();
  }

  // Children from First to Last along the siblings; none when both are null.
  struct ChildSpan {
    CView* First = nullptr;
    CView* Last = nullptr;

    CView* Next(const CView& child) const;
    CView* Previous(const CView& child) const;
  };
  // Those that may meet rows `top` to `bottom` of the screen: all of them, unless they are many and stacked. The
  // others lie wholly above or below. Those found are brought up to date with this view's screen position.
  ChildSpan ChildrenMeetingRows(INT32 top, INT32 bottom) const;
  // Those that may meet the screen, with a row to spare at either edge.
  ChildSpan ChildrenInSight() const;
  bool LetsChildrenLag() const;
  void IndexStack() const;
  ChildSpan KeptRowsMeetingRows(INT32 top, INT32 bottom) const;
  // Its position or origin changed, which the parent's index may hold.
  void OnPlacementChanged();
  // Its size or visibility changed: a list that keeps its rows moves those after it at its next pass.
  void OnExtentChanged();
  // The rows learn their places from the index of kept rows, which ends.
  void DropStack();
  void PlaceChangedRows();
  // The parts of the screen where rows from that one on lie are painted again.
  void InvalidateRowsFrom(ChildSpan rows, UINT32 first);
  void TakeInChangedRows() const;

  CView* HitTestCaughtUp(INT32 screenX, INT32 screenY, bool pointerOnly);
  void Deliver(PointerHandler handler, const PointerEvent& event);
  void DeliverOrPassUp(PointerHandler handler, const PointerEvent& event);
  static CView* FindFocusable(CView* start, CView* CView::*sibling, CView* CView::*child);

  INT32 mReferences = 0;
  WeakView* mWeakPointers = nullptr;
  CView* mParent = nullptr;
  CView* mFirstChild = nullptr;
  CView* mLastChild = nullptr;
  CView* mNextSibling = nullptr;
  CView* mPrevSibling = nullptr;
  // What the compositor reads of each view that it passes, in the few cache lines after the links.
  mutable gfx::IntRect mSubtreeArea;
  mutable bool mSubtreeAreaStale = true;
  mutable bool mStackStale = true;
  mutable bool mStacked = false;
  bool mKeepsRows = false;
  bool mVisible = true;
  bool mClipChildren = false;
  bool mBlurBehind = false;
  bool mCacheAsBitmap = false;
  bool mColorMatrixEnabled = false;
  UINT8 mAlpha = gfx::kOpaque;
  INT32 mRotation = 0;

  INT32 mX = 0;
  INT32 mY = 0;
  INT32 mWidth = 0;
  INT32 mHeight = 0;
  INT32 mScreenX = 0;
  INT32 mScreenY = 0;
  mutable std::vector<const CView*> mRowsToTakeIn;
  INT32 mMarginX = 0;
  INT32 mMarginY = 0;
  INT32 mAutoWidthPadding = 0;
  INT32 mPivotX = 0;
  INT32 mPivotY = 0;
  INT32 mShadowSize = 0;
  VIEW_ALIGN mHAlign = VIEW_ALIGN_NONE;
  VIEW_ALIGN mVAlign = VIEW_ALIGN_NONE;
  bool mIgnoreChildOrigin = false;
  bool mHasFollowers = false;    // it is the position origin of a view that is not its child
  bool mAlignsChildren = false;  // one of its children was given an alignment
  bool mKeepInsideContainer = false;
  bool mAutoSize = false;
  bool mAutoWidth = false;
  bool mAutoHeight = false;
  bool mQuietGeometry = false;
  bool mLayoutRunning = false;
  bool mLayoutStale = false;
  bool mLayoutHeld = false;
  bool mHeldAutoSize = false;
  bool mHeldNotify = false;

  bool mHasContent = false;
  bool mBoxGlow = false;
  bool mBoxBorder = true;
  bool mBoxFill = true;
  bool mImageVisible = false;
  bool mShadowEnabled = false;
  bool mPreserveContent = false;
  bool mOpaque = false;
  bool mFlatValid = false;
  bool mNeedsRender = false;
  bool mSurfacesReleased = false;  // spares each pass the walk through a hidden tree
  bool mRenderVisit = false;       // it or a view below it waits for the render pass
  UINT32 mChildrenToVisit = 0;     // the children that have mRenderVisit
  gfx::BlurStyle mBlurStyle = gfx::BlurStyle::Normal;
  gfx::Color mBackgroundColor = 0;
  gfx::Color mForegroundColor = 0;
  float mContentScale = 1;

  bool mPointerEnabled = false;
  bool mClickable = false;
  bool mFocusable = false;
  bool mKeysToNextFocus = false;
  bool mHighlighted = false;
  bool mHighlightTracking = false;
  UINTN mTag = 0;

  WeakView mPositionOrigin;
  WeakView mChildOrigin;
  WeakView mFocusTarget;
  WeakView mHighlightedChild;
  std::unique_ptr<CUiObject> mDelegate;
  std::unique_ptr<CLayout> mLayout;
  std::vector<Subscription> mSubscriptions;
  struct ImageId {
    EFI_GUID Package;
    UINT16 Id;
    bool operator==(const ImageId&) const = default;
  };
  // The id that gave mImage, or that gives it once it is wanted (mImageWanted).
  std::optional<ImageId> mImageId;
  mutable bool mImageWanted = false;
  mutable const gfx::Bitmap* mImage = nullptr;
  std::unique_ptr<gfx::ColorMatrix> mColorMatrix;
  COffscreenSurface mSurface;
  gfx::Bitmap mFlattened;
  // The shown children in order, while they are stacked (mStacked); found again after any of them was placed anew.
  mutable std::vector<CView*> mStack;
  // Kept stacked by the layout (mKeepsRows): every child in order, where each lies (or would, while hidden), and where
  // one after the last would; the rows that changed since the last pass (and, above, those whose areas the list's has
  // yet to take in).
  std::vector<CView*> mRows;
  std::vector<INT32> mRowTops;
  std::vector<UINT32> mRowsChanged;
  INT32 mRowStart = 0;
  INT32 mRowSpacing = 0;
  UINT32 mRowIndex = 0;  // its place in its parent's kept rows
  // How far the shown children reach to the right and down, as last measured; and whether one was placed anew since.
  INT32 mChildrensRight = 0;
  INT32 mChildrensBottom = 0;
  bool mChildrenMoved = true;
};

// While one lives, a view whose children change their size or visibility is laid out once, when the last hold ends,
// rather than after each child: the rows of a long list that take their heights one by one would each move all the
// rows below them. The views are laid out from the deepest up, so that a list is placed after its rows.
class LayoutHold {
 public:
  LayoutHold();
  LayoutHold(const LayoutHold&) = delete;
  LayoutHold& operator=(const LayoutHold&) = delete;
  ~LayoutHold();

 private:
  friend class CView;
  static void Hold(CView& view);
};

// Keeps a view and its ancestors alive, and so every tree that it is part of, while foreign code runs that may free
// them. The view's dispatching functions hold one; a widget needs its own only in a timer, listener or animation.
class HeldBranch {
 public:
  explicit HeldBranch(CView* view);
  HeldBranch(const HeldBranch&) = delete;
  HeldBranch& operator=(const HeldBranch&) = delete;
  ~HeldBranch();

 private:
  // Every key and focus change holds a few branches: one as deep as most is held without an allocation.
  static constexpr size_t kNearViews = 24;

  std::array<CView*, kNearViews> mNear{};
  size_t mNearCount = 0;
  std::vector<Ref<CView>> mFar;
};
