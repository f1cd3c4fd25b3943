/*
 * Shows a tree as nested rows: a node's caption view holds both the caption text and the child
 * nodes, and CTreeNodeLayout stacks them. With auto height, a finished layout reaches
 * OnHeightChanged through mRowsListener, and the node takes the new height. Keyboard travel walks
 * the nesting in the order seen on the screen, through siblings, parents and expanded children. A
 * node that gets the focus scrolls the enclosing list, and TurnPage depends on that to measure how
 * far it has come.
 */
#include "gui/toolkit/widgets/tree_node.h"

#include <algorithm>

#include "gui/toolkit/desktop.h"
#include "gui/toolkit/image_cache.h"
#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/part_views.h"
#include "gui/toolkit/widgets/text_item.h"
#include "gui/toolkit/widgets/trailing_icon.h"

namespace {

constexpr INT32 TREE_INDENT = 20;
constexpr INT32 kCaptionHeight = 23;
constexpr gfx::Color kFocusBand = 0x55FFFFFF;
constexpr gfx::Color kHoverBand = 0x33FFFFFF;

// The kind is checked before the cast, so the caption text, which is a sibling of the child rows,
// gives null.
CTreeNodeContainer* NodeOf(const CView* view) {
  return IsOfKind(view, ObjectKind::TreeNode) ? static_cast<CTreeNodeContainer*>(view->GetDelegate()) : nullptr;
}

}  // namespace

// Stacks a node's caption and its child rows, indented.
class CTreeNodeLayout final : public CLayout {
 public:
  void Layout(CView& view) override {
    INT32 y = TopOffset;
    INT32 bottom = TopOffset;
    for (CView& child : view.Children()) {
      // Hidden rows take no room, which is how collapsing a node makes it lower.
      if (!child.GetVisible()) continue;
      const INT32 x = Indent + TREE_INDENT;
      if (child.GetX() != x || child.GetY() != y) child.SetPosition(x, y);
      bottom = y + child.GetHeight();
      y = bottom + RowSpacing;
    }
    // The top offset is repeated below the last row, whose spacing doesn't count. With an offset
    // of 2, a spacing of 3 and rows of 23 and 20, they start at 2 and 28 and the height is 50.
    // With nothing visible it is 0.
    ContentHeight = bottom == TopOffset ? 0 : bottom + TopOffset;
  }

  INT32 Indent = 0;
  INT32 TopOffset = 0;
  INT32 RowSpacing = 0;
  INT32 ContentHeight = 0;
};

// mCaption and mLayout are built on mCaptionView, so it must stay declared before them.
CTreeNodeContainer::CTreeNodeContainer(CView* parent)
    : CResponsiveItem(parent),
      mCaptionView(Create<CView>(GetInnerView())),
      mCaption(CreateItemText(&mCaptionView)),
      mLayout(mCaptionView.SetLayout<CTreeNodeLayout>()) {
  SetKind(ObjectKind::TreeNode);
  mCaption.GetView()->SetForegroundColor(gfx::kWhite);
  mCaption.GetView()->SetAutoWidth(true);
}

void CTreeNodeContainer::ApplyAttributes(const AttributeList& list) {
  CResponsiveItem::ApplyAttributes(list);
  ApplyTextViewAttributes(list, *mCaption.GetView());
  list.Read(ATTR_TREE_EXPANDABLE, mExpandable);
  list.Read(ATTR_TREE_EXPANDED_ICON, mExpandedIcon);
  list.Read(ATTR_TREE_COLLAPSED_ICON, mCollapsedIcon);
  list.Read(ATTR_TREE_MARKER_ICON, mMarkerIcon);
  list.Read(ATTR_TREE_MARKER_ALT_ICON, mMarkerHoverIcon);
  ApplyFont(mCaption);
  if (mFontSize != 0) mCaption.GetView()->SetHeight(kCaptionHeight);

  mLayout.Indent = ScaleX(mLayoutValues.StartX);
  mLayout.TopOffset = ScaleY(mLayoutValues.StartY);
  mLayout.RowSpacing = ScaleY(mLayoutValues.RowSpacing);
  mCaptionView.RunLayout();

  // With auto height the rows decide. The listener brings in later layouts, and the direct call
  // takes over the one just run, so it has to follow RunLayout.
  if (GetView()->GetAutoHeight()) {
    mCaptionView.SetAutoHeight(true);
    mCaptionView.AddListener(mRowsListener, VIEW_NOTIFY_LAYOUT);
    OnHeightChanged();
  } else {
    SetContentHeight(GetView()->GetHeight());
  }
}

void CTreeNodeContainer::SetBoundValue(WidgetValue value) {
  CResponsiveItem::SetBoundValue(std::move(value));
  if (mBoundValue) mCaption.SetText(FormatValueText(mBoundValue, mValueFormat));
}

void CTreeNodeContainer::SetState(ITEM_STATE state) {
  CResponsiveItem::SetState(state);
  // A nested row stays hidden here even if usable, until its parent's ShowChildRows shows it.
  ShowRow(IsUsable() && !FindParentNode());
  if (mExpanded) Collapse();
}

void CTreeNodeContainer::OnWidthChanged() {
  const CView* parent = GetView()->GetParent();
  if (!parent) return;
  // Each level is narrower by one indent: under a parent 300 wide the inner view is 280, and that
  // of its child rows 260.
  GetInnerView()->SetWidth(parent->GetWidth() - TREE_INDENT);
  mCaptionView.SetWidth(GetInnerView()->GetWidth());
}

void CTreeNodeContainer::OnHeightChanged() {
  if (!mCaptionView.GetAutoHeight()) {
    // Without auto height the skin's height rules, less the margin above and below. With it, a
    // layout that leaves the content height unchanged stops at the comparison, so setting the
    // height can't go round in circles. The initial -1 lets even a first height of 0 through.
    SetContentHeight(GetView()->GetHeight() - 2 * GetInnerMarginY());
  } else if (std::exchange(mContentHeight, mLayout.ContentHeight) != mLayout.ContentHeight) {
    SetContentHeight(mContentHeight);
  }
}

void CTreeNodeContainer::SetContentHeight(INT32 height) {
  GetInnerView()->SetHeight(height);
  mCaptionView.SetHeight(height);
}

void CTreeNodeContainer::ShowRow(bool shown) {
  // Set before the visibility changes, so that the change itself already runs under the new
  // setting.
  GetView()->SetQuietGeometry(!shown);
  SetShown(*GetView(), shown);
}

void CTreeNodeContainer::ShowChildRows(bool shown) {
  for (const CView& child : mCaptionView.Children()) {
    // Only direct children are switched. A grandchild keeps its own flags, so a branch that was
    // open inside a collapsed node is open again when the node expands.
    if (CTreeNodeContainer* row = NodeOf(&child); row && row->IsUsable()) row->ShowRow(shown);
  }
  mExpanded = shown;
  GetView()->Redraw();
}

void CTreeNodeContainer::Draw(COffscreenSurface& surface) {
  CResponsiveItem::Draw(surface);
  const INT32 width = GetInnerView()->GetWidth();
  const auto icon = [this](UINT16 id) -> const gfx::Bitmap& { return ImageCacheLoadById(mImages.Normal.Package, id); };
  const auto drawAt = [&surface](const gfx::Bitmap& image, INT32 x) {
    surface.Canvas().DrawBitmap(image, x, CenteredIn(kCaptionHeight, image.Height()));
  };

  // The band covers the caption line alone, since the child rows lie in the same view. Focus wins
  // over hover.
  if (mFocused || mHovered)
    surface.Canvas().FillRect({0, 0, width, kCaptionHeight}, mFocused ? kFocusBand : kHoverBand);
  if (mHovered && mMarkerIcon != 0 && mMarkerHoverIcon != 0) {
    const gfx::Bitmap& marker = icon(mPointerOnMarker ? mMarkerHoverIcon : mMarkerIcon);
    drawAt(marker, width - kTrailingIconMargin - marker.Width());
  }
  // Drawn in the indent left of the caption, the strip in which OnClick toggles the rows.
  if (const UINT16 expander = mExpanded ? mExpandedIcon : mCollapsedIcon; mExpandable && expander != 0) {
    drawAt(icon(expander), 0);
  }
}

void CTreeNodeContainer::FireActivate() { ReportEvent(WIDGET_EVENT_ACTIVATE, WidgetValue::FromNumber(0)); }

void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  // Three zones: x up to 20 toggles an expandable node, the right end of the caption line
  // activates, and a click between them does nothing. For a width of 200 the right zone is x 178
  // to 200, with y 1 to 23.
  if (event.X <= TREE_INDENT) {
    if (mExpandable) ShowChildRows(!mExpanded);
  } else if (IsInTrailingClickZone(event, GetInnerView()->GetWidth(), kCaptionHeight)) {
    FireActivate();
  }
}

void CTreeNodeContainer::OnPointerEnter(const PointerEvent& event) {
  const bool onMarker = IsInTrailingHoverZone(event, GetInnerView()->GetWidth(), kCaptionHeight);
  if (std::exchange(mPointerOnMarker, onMarker) != onMarker) RefreshVisualState();
  CResponsiveItem::OnPointerEnter(event);
}

void CTreeNodeContainer::OnFocusIn() {
  CResponsiveItem::OnFocusIn();
  ScrollRowIntoView();
}

void CTreeNodeContainer::ScrollRowIntoView() {
  CItemBase* list = FindEnclosingList();
  if (!list) return;
  CView& content = *list->GetContentChild();
  const gfx::IntRect window = list->GetInnerView()->GetScreenRect();
  const INT32 top = GetView()->GetScreenY();
  // Only the caption line is brought into view, not the child rows. In a window from 100 to 500, a
  // row at 510 is wanted at 477, so the content moves up by 33; a row at 80 moves it down by 20.
  // If the window is lower than a caption, the top edge wins.
  const INT32 wanted = std::max(std::min(top, window.Bottom - kCaptionHeight), window.Top);
  if (wanted != top) content.SetY(content.GetY() + wanted - top);
}

bool CTreeNodeContainer::OnAction(TUI_ACTION_CODE action) {
  switch (action) {
    case TUI_ACT_LEFT:
    case TUI_ACT_RIGHT:
      if (!mExpandable) return CResponsiveItem::OnAction(action);
      ShowChildRows(action == TUI_ACT_RIGHT);
      return true;
    case TUI_ACT_UP: FocusNeighbor(Direction::Backward); return true;
    case TUI_ACT_DOWN: FocusNeighbor(Direction::Forward); return true;
    case TUI_ACT_PAGE_UP: TurnPage(Direction::Backward); return true;
    case TUI_ACT_PAGE_DOWN: TurnPage(Direction::Forward); return true;
    case TUI_ACT_NEXT_FIELD: return CResponsiveItem::OnAction(action);
    case TUI_ACT_SELECT: FireActivate(); return true;
    default: return false;
  }
}

void CTreeNodeContainer::OnKeyCode(KEY_CODE code) {
  switch (code) {
    case KEY_CODE_UP:
    case KEY_CODE_DOWN: FocusNeighbor(DirectionOf(code)); break;
    case KEY_CODE_SHOW_FOCUSED:
    case KEY_CODE_TAB: GetView()->PostKeyCodeToAncestor(code); break;
    case KEY_CODE_COLLAPSE:
    case KEY_CODE_EXPAND: ExpandWithTree(code == KEY_CODE_EXPAND); break;
    // The enclosing nodes and the list have to restack when this node's height changes.
    case VIEW_CODE_LAYOUT_CHANGED: PassLayoutChangeUp(*GetView()); break;
    case VIEW_CODE_FOCUS_IN: PassFocusUp(*GetView()); break;
    default: break;
  }
}

// A passing focus on the first node takes the list back to its top.
void CTreeNodeContainer::ExpandWithTree(bool expand) {
  if (CItemBase* list = FindEnclosingList();
      list && FirstRowFrom(list->GetContentChild()->GetFirstChild(), Direction::Forward) == this) {
    OnFocusIn();
    // OnFocusIn was called for its scrolling. It is taken back unless the node really has the
    // focus, which must then stay.
    if (GetFocusList().GetFocused() != GetView()) OnFocusOut();
  }
  ShowChildRows(expand);
}

// The focus walks on until it has dragged the list one window further.
void CTreeNodeContainer::TurnPage(Direction direction) {
  CItemBase* list = FindEnclosingList();
  if (!list) return;
  const CView& content = *list->GetContentChild();
  const INT32 window = list->GetInnerView()->GetHeight();
  const INT32 start = content.GetY();
  // What is left to scroll, at most one window. With content of 1000, a window of 300 and a start
  // of -600, forward gives 100 and backward 300. Content shorter than the window gives a negative
  // distance forward, and the loop never starts.
  const INT32 distance =
      std::min(direction == Direction::Forward ? content.GetHeight() + start - window : -start, window);

  // A Ref, because focus changes and listeners run while the walk still needs the node.
  Ref<CTreeNodeContainer> node = this;
  while (node && std::abs(content.GetY() - start) < distance) {
    node = node->FocusNeighbor(direction);
    // Queued listeners run before the content's position is read again for the next step.
    ListenerQueueFlush();
  }
}

Ref<CTreeNodeContainer> CTreeNodeContainer::FocusNeighbor(Direction direction) const {
  Ref<CTreeNodeContainer> node = direction == Direction::Forward ? NextVisibleNode() : PreviousVisibleNode();
  // At either end of the tree the focus stays where it is, and the null result ends TurnPage's
  // walk.
  if (node) DesktopSetFocus(node->GetView());
  return node;
}

CItemBase* CTreeNodeContainer::FindEnclosingList() const {
  return ItemOf(FindAncestorOfKind(*GetView(), ObjectKind::VerticalList));
}

CTreeNodeContainer* CTreeNodeContainer::FindParentNode() const {
  return NodeOf(FindAncestorOfKind(*GetView(), ObjectKind::TreeNode));
}

// The search includes the view it is given, so callers that want a neighbour pass the sibling, not
// the node itself.
CTreeNodeContainer* CTreeNodeContainer::FirstRowFrom(CView* view, Direction direction) {
  for (; view; view = direction == Direction::Forward ? view->GetNextSibling() : view->GetPrevSibling()) {
    CTreeNodeContainer* node = NodeOf(view);
    if (node && node->IsUsable() && view->GetHeight() != 0) return node;
  }
  return nullptr;
}

CTreeNodeContainer* CTreeNodeContainer::FirstChildRow(Direction direction) const {
  // The rows of a collapsed node are hidden and must not be reached by the keyboard.
  if (!mExpandable || !mExpanded) return nullptr;
  return FirstRowFrom(direction == Direction::Forward ? mCaptionView.GetFirstChild() : mCaptionView.GetLastChild(),
                      direction);
}

CTreeNodeContainer* CTreeNodeContainer::PreviousVisibleNode() const {
  // The row above is the deepest last row of the sibling before, or the parent if there is none.
  // If A is open with A1 and A2 and is followed by B, going back from B gives A2, and from A1
  // gives A.
  CTreeNodeContainer* node = FirstRowFrom(GetView()->GetPrevSibling(), Direction::Backward);
  if (!node) return FindParentNode();
  while (CTreeNodeContainer* last = node->FirstChildRow(Direction::Backward)) node = last;
  return node;
}

CTreeNodeContainer* CTreeNodeContainer::NextVisibleNode() const {
  CTreeNodeContainer* next = FirstChildRow(Direction::Forward);
  // Without a child row, the next sibling is looked for here and then at each ancestor in turn.
  // From A2, the last child of A, the search climbs to A and finds B. Null means the end of the
  // tree.
  for (const CTreeNodeContainer* node = this; node && !next; node = node->FindParentNode()) {
    next = FirstRowFrom(node->GetView()->GetNextSibling(), Direction::Forward);
  }
  return next;
}
