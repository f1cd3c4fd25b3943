#pragma once

#include "gui/toolkit/widgets/focus_search.h"
#include "gui/toolkit/widgets/scrolling_list.h"

// The scrolling rows of a form. The navigation keys move the focus among them and keep it in view.
class CVerticalListContainer final : public CScrollingList {
 public:
  explicit CVerticalListContainer(CView* parent);

  // Also takes LIST_ACTION_SHOW_LAST.
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnKeyCode(KEY_CODE code) override;

 private:
  void StepRow(Direction direction);
  CView* ScrollToEnd(Direction direction);
  void ShowLast();
  INT32 PageStep(Direction direction) const;
  void TurnPage(Direction direction);
  void FocusFirstInView();
};
