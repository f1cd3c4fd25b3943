#include "gui/toolkit/focus_list.h"

#include <algorithm>

#include "gui/toolkit/desktop.h"
#include "gui/toolkit/render_manager.h"

size_t CFocusList::IndexOf(const CView* view) const {
  // A long form lists thousands of rows, and most look-ups are for the entry found last or one beside it.
  for (const size_t near : {mLastFound, mLastFound + 1, mLastFound - 1}) {
    if (near < mEntries.size() && mEntries[near].View == view) return mLastFound = near;
  }
  const size_t index = std::ranges::find(mEntries, view, &FOCUS_ENTRY::View) - mEntries.begin();
  if (index < mEntries.size()) mLastFound = index;
  return index;
}

bool CFocusList::IsEnabled(const CView* view) const {
  const size_t index = IndexOf(view);
  return index < mEntries.size() && mEntries[index].Enabled;
}

CView* CFocusList::FirstEnabledFrom(size_t index) const {
  while (index < mEntries.size() && !mEntries[index].Enabled) ++index;
  return index < mEntries.size() ? mEntries[index].View : nullptr;
}

CView* CFocusList::LastEnabledBefore(size_t index) const {
  while (index > 0 && !mEntries[index - 1].Enabled) --index;
  return index > 0 ? mEntries[index - 1].View : nullptr;
}

void CFocusList::AddEntry(CView& view, bool enabled) {
  const size_t index = IndexOf(&view);
  if (index == mEntries.size()) mEntries.push_back({&view, enabled});
  mEntries[index].Enabled = enabled;
}

void CFocusList::InsertAfter(const CView& anchor, std::span<CView* const> views) {
  if (IndexOf(&anchor) == mEntries.size()) return;
  const CView* previous = &anchor;
  for (CView* view : views) {
    if (view == previous) continue;
    std::erase_if(mEntries, [view](const FOCUS_ENTRY& entry) { return entry.View == view; });
    mEntries.insert(mEntries.begin() + IndexOf(previous) + 1, {view, true});
    previous = view;
  }
}

void CFocusList::RemoveRange(const CView& anchor, std::span<CView* const> views) {
  if (IndexOf(&anchor) == mEntries.size()) return;
  for (const CView* view : views) Remove(*view);
}

void CFocusList::Remove(const CView& view) {
  std::erase_if(mEntries, [&view](const FOCUS_ENTRY& entry) { return entry.View == &view; });
  if (mFocused == &view) mFocused = nullptr;
}

void CFocusList::Reorder(std::span<CView* const> views) {
  std::vector<size_t> places;
  std::vector<FOCUS_ENTRY> ordered;
  for (const CView* view : views) {
    const size_t index = IndexOf(view);
    if (index == mEntries.size() || std::ranges::count(places, index) != 0) continue;
    places.push_back(index);
    ordered.push_back(mEntries[index]);
  }
  std::ranges::sort(places);
  for (size_t i = 0; i < places.size(); ++i) mEntries[places[i]] = ordered[i];
}

void CFocusList::Clear() {
  CView* focused = std::exchange(mFocused, nullptr);
  if (focused && !GetDesktopManager().Leave) focused->NotifyFocusOut();
  mEntries.clear();
  mFocused = nullptr;
}

void CFocusList::SetFocus(CView* view) {
  if (!IsEnabled(view)) return;
  // Losing the focus commits an edit, which may move the focus itself, or free the view that is to get it.
  const WeakView next(view);
  if (mFocused) {
    CView* const before = std::exchange(mIncoming, view);
    DropFocus(*mFocused);
    mIncoming = before;
  }
  if (!next || !IsEnabled(next)) return;
  if (mFocused) DropFocus(*mFocused);
  mFocused = next;
  if (mFocused) mFocused->NotifyFocusIn();
}

void CFocusList::DropFocus(const CView& view) {
  if (mFocused == &view) std::exchange(mFocused, nullptr)->NotifyFocusOut();
}

void CFocusList::FocusFirst() { SetFocus(FirstEnabledFrom(0)); }

void CFocusList::EnsureFocus() {
  if (!IsEnabled(mFocused)) FocusFirst();
}

CView* CFocusList::MoveFocus(FOCUS_MOVE move) const {
  if (mEntries.empty()) return nullptr;
  switch (move) {
    case FOCUS_MOVE_PREVIOUS: return mFocused ? LastEnabledBefore(IndexOf(mFocused)) : nullptr;
    case FOCUS_MOVE_NEXT: return mFocused ? FirstEnabledFrom(IndexOf(mFocused) + 1) : nullptr;
    case FOCUS_MOVE_FIRST: return mEntries.front().View;
    case FOCUS_MOVE_LAST: return mEntries.back().View;
    case FOCUS_MOVE_LAST_ENABLED: return LastEnabledBefore(mEntries.size());
    case FOCUS_MOVE_FIRST_ENABLED: return FirstEnabledFrom(0);
    case FOCUS_MOVE_CURRENT: return mFocused;
  }
  return nullptr;
}

void CFocusList::OnAction(TUI_ACTION_CODE action) {
  CView* focused = mFocused;
  if (!focused) {
    if (CView* page = GetRenderManager().DefaultActionView) page->DispatchAction(action);
    return;
  }
  const HeldBranch held(focused);
  const size_t next = IndexOf(focused) + 1;
  CView* target = focused->GetKeysToNextFocus() && next < mEntries.size() ? mEntries[next].View : focused;
  if (target->DispatchAction(action)) return;
  for (CView* ancestor = focused->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    if (ancestor->DispatchAction(action)) return;
  }
}

CFocusList& GetFocusList() {
  static CFocusList list;
  return list;
}
