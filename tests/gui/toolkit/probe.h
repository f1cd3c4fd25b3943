/*
 * Supplies a widget that logs the events it gets, and a helper that makes a placed view. Probes
 * can share one log, so a test can compare the order of events across widgets.
 */
#pragma once

#include <gmock/gmock.h>

#include "gui/toolkit/item_base.h"
#include "gui/toolkit/screen_root.h"

// A widget that writes down what reaches it, as "name:event".
class Probe : public CItemBase {
 public:
  using Log = std::vector<std::string>;

  // The log is kept by reference and written to even by the destructor, so it must outlive the
  // probe.
  Probe(CView* parent, std::string name, Log& log, gfx::IntRect place)
      : CItemBase(parent), mName(std::move(name)), mLog(log) {
    ApplyAttributes({ATTR_X(place.Left), ATTR_Y(place.Top), ATTR_WIDTH(place.Width()), ATTR_HEIGHT(place.Height()),
                     ATTR_CLICKABLE(true)});
    SetState(ITEM_STATE_NORMAL);
    RegisterFocus();
  }
  ~Probe() override { mLog.push_back(mName + ":destroyed"); }

  // Noted before the base handler runs, so that whatever this sets off is logged later; the focus
  // handlers do the reverse.
  void OnPointerDown(const PointerEvent& event) override {
    Note("down");
    CItemBase::OnPointerDown(event);
  }
  void OnPointerUp(const PointerEvent& event) override {
    Note("up");
    CItemBase::OnPointerUp(event);
  }
  void OnPointerUpOutside(const PointerEvent&) override { Note("outside"); }
  void OnClick(const PointerEvent&) override { Note("click"); }
  void OnThirdButton(const PointerEvent&) override { Note("third"); }
  void OnTimer(UINT32 argument) override { Note("timer " + std::to_string(argument)); }
  void OnFocusIn() override {
    CItemBase::OnFocusIn();
    Note("in");
  }
  void OnFocusOut() override {
    CItemBase::OnFocusOut();
    Note("out");
  }
  bool OnAction(TUI_ACTION_CODE action) override {
    // The action is logged whether or not the probe then claims it through TakesActions.
    Note("action " + std::to_string(action));
    return TakesActions;
  }

  bool TakesActions = false;
  // Runs inside the handler, after the event was written down.
  std::function<void(const std::string& event)> Then;

 private:
  void Note(const std::string& event) {
    mLog.push_back(mName + ":" + event);
    if (Then) Then(event);
  }

  std::string mName;
  Log& mLog;
};

// The place holds edges, not a size: {0, 600, 400, 640} is 40 high. A colour of 0 leaves the
// background untouched.
inline CView& AddView(CView* parent, gfx::IntRect place, gfx::Color color = 0) {
  CView& view = Create<CView>(parent);
  view.SetPosition(place.Left, place.Top);
  view.SetSize(place.Width(), place.Height());
  if (color != 0) view.SetBackgroundColor(color);
  return view;
}
