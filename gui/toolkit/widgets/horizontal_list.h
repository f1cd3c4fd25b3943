#pragma once

#include "gui/toolkit/widgets/focus_search.h"
#include "gui/toolkit/widgets/scrolling_list.h"

// A row of tabs or buttons that scrolls sideways. Left and Right move the focus along it.
class CHorizontalListContainer final : public CScrollingList {
 public:
  explicit CHorizontalListContainer(CView* parent);

  void ApplyAttributes(const AttributeList& list) override;
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnKeyCode(KEY_CODE code) override;

 private:
  bool Step(Direction direction);
  void LeaveToTheLeft();
  bool FocusFirstEntry();
  bool FocusLastEntry();

  bool mActivateOnFocusMove = false;
  bool mNoFocusWrap = false;
  bool mLeaving = false;
};
