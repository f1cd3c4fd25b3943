#pragma once

#include <span>
#include <vector>

#include "engine/core/action_code.h"

class CView;

enum FOCUS_MOVE : UINT8 {
  FOCUS_MOVE_PREVIOUS = 1,  // the nearest enabled entry before the focused one
  FOCUS_MOVE_NEXT,
  FOCUS_MOVE_FIRST,  // enabled or not
  FOCUS_MOVE_LAST,
  FOCUS_MOVE_LAST_ENABLED,
  FOCUS_MOVE_FIRST_ENABLED,
  FOCUS_MOVE_CURRENT,
};

// The views that can take the keyboard's focus, in order. A view that leaves the tree leaves the list.
class CFocusList {
 public:
  // A view that is listed keeps its place.
  void AddEntry(CView& view, bool enabled);
  // Enabled entries, right after the anchor's.
  void InsertAfter(const CView& anchor, std::span<CView* const> views);
  // If one of them has the focus, nothing has it afterwards, and no focus-out is sent.
  void RemoveRange(const CView& anchor, std::span<CView* const> views);
  void Remove(const CView& view);
  // The views' entries take each other's places, so that they stand in that order.
  void Reorder(std::span<CView* const> views);
  void Clear();

  // Only for a view with an enabled entry. It gets a focus-out and a focus-in even if it has the focus already.
  void SetFocus(CView* view);
  void DropFocus(const CView& view);
  void FocusFirst();
  // FocusFirst, unless an enabled entry has the focus.
  void EnsureFocus();
  // Finds a view, or null; the focus stays where it is.
  CView* MoveFocus(FOCUS_MOVE move) const;
  CView* GetFocused() const { return mFocused; }
  // While SetFocus tells the view that had the focus that it lost it: the view that is to get it.
  CView* GetIncoming() const { return mIncoming; }

  // To the focused view, then its ancestors, until one takes it. Without a focus, to the page shown last.
  void OnAction(TUI_ACTION_CODE action);

 private:
  struct FOCUS_ENTRY {
    CView* View;
    bool Enabled;
  };

  // The size of the list when the view has no entry.
  size_t IndexOf(const CView* view) const;
  bool IsEnabled(const CView* view) const;
  CView* FirstEnabledFrom(size_t index) const;
  CView* LastEnabledBefore(size_t index) const;

  std::vector<FOCUS_ENTRY> mEntries;
  CView* mFocused = nullptr;
  CView* mIncoming = nullptr;
  mutable size_t mLastFound = 0;
};

CFocusList& GetFocusList();
