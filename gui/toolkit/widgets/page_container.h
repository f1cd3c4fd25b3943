#pragma once

#include "gui/toolkit/item_base.h"
#include "gui/toolkit/timer_service.h"
#include "gui/toolkit/widgets/ui_settled.h"

inline constexpr UINT32 PAGE_TRANSITION_MS = 400;

// The values of ATTR_FOCUS_WRAP_MODE: what a page does with the arrow and Tab codes of its widgets. A code that leaves
// goes to the container above.
enum FOCUS_WRAP_MODE : UINT8 {
  FOCUS_WRAP_ALWAYS,         // the arrows go round
  FOCUS_WRAP_TOP_LEVEL,      // they go round in a top-level page, and leave a nested one at its ends
  FOCUS_WRAP_TAB,            // Left and Right leave at the ends; Tab goes round
  FOCUS_WRAP_DOWN_LEAVES,    // Left and Right go round
  FOCUS_WRAP_UP_LEAVES,      // likewise
  FOCUS_WRAP_BOTH_LEAVE,     // likewise
  FOCUS_WRAP_SIDEWAYS_ONLY,  // Left and Right go round in a top-level page, and stop at the ends of a nested one
  FOCUS_WRAP_TRANSPARENT,    // every code leaves
  FOCUS_WRAP_ROWS,           // the arrows, Page Up, Page Down and Tab go round; Home and End reach the ends
};

// A page, or a section of one. It moves the focus among its children and reports WIDGET_EVENT_TIMER, and every action
// that nothing took as the event of that number.
class CPageContainer : public CItemBase {
 public:
  explicit CPageContainer(CView* parent);
  ~CPageContainer() override;

  // Slides the page in from the right; after SetFadeOut, fades it away and hides it.
  void StartTransition();
  void SetFadeOut() { mFadeOut = true; }
  // Cuts a running transition short: the page is at once as the transition would have left it.
  void FinishTransition();

  void ApplyAttributes(const AttributeList& list) override;
  CView* GetContentChild() override { return GetView(); }
  bool OnAction(TUI_ACTION_CODE action) override;
  void OnKeyCode(KEY_CODE code) override;
  void OnTimer(UINT32) override { OnPageTimer(); }

 private:
  struct Position {
    INT32 X;
    INT32 Y;
  };

  bool MoveFocusFor(TUI_ACTION_CODE action);
  bool FocusLastEntry();
  void Navigate(KEY_CODE code);
  void NavigateRows(KEY_CODE code);
  void OnPageTimer();
  void OnTransitionProgress(double progress);
  void OnTransitionFinished();

  FOCUS_WRAP_MODE mWrapMode = FOCUS_WRAP_TOP_LEVEL;
  CObjectTimer mPageTimer{[this] { OnPageTimer(); }};
  CAnimation mTransition{PAGE_TRANSITION_MS, EaseInCubic, [this](double progress) { OnTransitionProgress(progress); }};
  std::optional<Position> mHome;  // where the first transition found the page
  bool mFadeOut = false;
};

// The advanced page's tab bar and forms. Left and Right switch the tab; it reports WIDGET_EVENT_ITEM_FOCUSED.
class CVelkSetupPageContainer final : public CPageContainer {
 public:
  explicit CVelkSetupPageContainer(CView* parent);

  bool OnAction(TUI_ACTION_CODE) override { return false; }
  void OnKeyCode(KEY_CODE code) override;

 private:
  CView* FindTabBar() const;
  void ReportFocusedItem();
};

// The root of a pop-up. The arrows and Tab go round its children, whatever the wrap mode.
class CSlidingPageContainer final : public CPageContainer {
 public:
  using CPageContainer::CPageContainer;

  void OnKeyCode(KEY_CODE code) override;
};
