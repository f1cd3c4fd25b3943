#include "engine/text/application/frame.h"

#include <algorithm>

#include "engine/core/forms/conditions.h"
#include "engine/core/variables/save.h"
#include "engine/text/application/commands.h"
#include "engine/text/screen/screen.h"

namespace {

bool IsSameQuestion(const SETUP_CONTROL_RECORD& a, const SETUP_CONTROL_RECORD& b) {
  return a.Handle == b.Handle && a.Kind == b.Kind && a.QuestionId == b.QuestionId && a.InstanceKey == b.InstanceKey;
}

}  // namespace

std::optional<size_t> TUI_FRAME::FindControl(const SETUP_CONTROL_RECORD& like) const {
  for (size_t index = 0; index < mControls.size(); ++index) {
    if (IsSameQuestion(mControls[index]->Record, like)) return index;
  }
  return std::nullopt;
}

void TUI_FRAME::ResumeFrom(const TUI_FRAME& former) {
  if (mControls.empty()) return;
  const size_t last = mControls.size() - 1;
  mFirstVisible = std::min(former.mFirstVisible, last);
  if (!former.mFocus) return ClearFocus();
  const SETUP_CONTROL_RECORD& focused = former.FocusedControl()->Record;
  const size_t place = std::min(*former.mFocus, last);
  FocusControl(IsSameQuestion(mControls[place]->Record, focused) ? place : FindControl(focused).value_or(place));
}

void TUI_FRAME::Measure() {
  for (const auto& control : mControls) {
    const CONDITION_CLASS condition = ControlEvaluateCondition(control->Record);
    const bool shown = condition == CONDITION_NONE || condition == CONDITION_GRAYOUT;
    control->Height =
        shown ? std::min<UINTN>(control->GetControlHeight({Layout.Left, Layout.Width}), Layout.Height) : 0;
  }
}

UINTN TUI_FRAME::RowsOf(size_t first, size_t end) const {
  UINTN rows = 0;
  for (size_t index = first; index < end; ++index) rows += mControls[index]->Height;
  return rows;
}

// Stepping up from the first control wraps around, and so ends these walks too.
std::optional<size_t> TUI_FRAME::NextShown(size_t from, Direction direction) const {
  for (size_t index = from + direction; index < mControls.size(); index += direction) {
    if (mControls[index]->Height != 0) return index;
  }
  return std::nullopt;
}

size_t TUI_FRAME::FitControls(size_t from, Direction direction, UINTN rows) const {
  size_t farthest = from;
  UINTN used = mControls[from]->Height;
  for (size_t index = from + direction; index < mControls.size(); index += direction) {
    used += mControls[index]->Height;
    if (used > rows) break;
    farthest = index;
  }
  return farthest;
}

// Any edit may have shown, hidden, greyed or resized any control.
void TUI_FRAME::Arrange() {
  Measure();
  mFirstVisible = std::min(mFirstVisible, FitControls(mControls.size() - 1, Up, Layout.Height));
  if (mFocus && !FocusControl(*mFocus)) ClearFocus();
  if (!mFocus && !FocusBetween(mFirstVisible, LastVisible())) return;
  mFirstVisible = std::min(mFirstVisible, *mFocus);
  if (*mFocus > LastVisible()) ScrollToBottomAt(*mFocus);
}

bool TUI_FRAME::FocusControl(size_t index) {
  if (EFI_ERROR(mControls[index]->SetFocus(true))) return false;
  if (mFocus != index) ClearFocus();
  mFocus = index;
  return true;
}

void TUI_FRAME::FocusFirst() {
  mFirstVisible = 0;
  if (!mControls.empty()) FocusBetween(0, mControls.size() - 1);
}

bool TUI_FRAME::FocusBetween(size_t from, size_t to) {
  for (size_t index = from; !FocusControl(index); index += from < to ? Down : Up) {
    if (index == to) return false;
  }
  return true;
}

void TUI_FRAME::ClearFocus() {
  if (mFocus) Ignore(FocusedControl()->SetFocus(false));
  mFocus.reset();
}

void TUI_FRAME::DropFocusOutOfSight() {
  if (mFocus && (*mFocus < mFirstVisible || *mFocus > LastVisible())) ClearFocus();
}

// Past the last control that takes the focus the window moves on alone, so that the texts behind it can be read.
EFI_STATUS TUI_FRAME::MoveFocus(Direction direction) {
  const size_t edge = direction == Down ? LastVisible() : mFirstVisible;
  if (mFocus && *mFocus != edge && FocusBetween(*mFocus + direction, edge)) return EFI_SUCCESS;

  const size_t last = mControls.size() - 1;
  if (const auto next = NextShown(edge, direction)) {
    if (direction == Down) ScrollToBottomAt(*next);
    if (direction == Up) mFirstVisible = *next;
    FocusBetween(*next, direction == Down ? LastVisible() : *next);
  } else if (direction == Down) {
    if (!FocusBetween(0, last)) return EFI_UNSUPPORTED;
    mFirstVisible = 0;
  } else {
    if (!FocusBetween(last, 0)) return EFI_UNSUPPORTED;
    ScrollToBottomAt(last);
  }
  DropFocusOutOfSight();
  return EFI_SUCCESS;
}

bool TUI_FRAME::ScrollWindow(Direction direction) {
  const auto next = NextShown(direction == Down ? LastVisible() : mFirstVisible, direction);
  if (!next) return false;
  mFirstVisible = direction == Down ? *next : FitControls(*next, Up, Layout.Height - 1);
  ClearFocus();
  return true;
}

EFI_STATUS TUI_FRAME::HandleAction(TUI_ACTION& action) {
  if (mControls.empty()) return EFI_UNSUPPORTED;
  if (action.Kind == TUI_KIND_KEY) return HandleKey(action);
  if (action.Kind != TUI_KIND_TIMER) return EFI_UNSUPPORTED;
  bool handled = false;
  for (const auto& control : mControls) handled |= control->HandleAction(action) == EFI_SUCCESS;
  return handled ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS TUI_FRAME::HandleKey(TUI_ACTION& action) {
  if (Layout.Type != FRAME_TYPE_MAIN) return mControls.front()->HandleAction(action);
  const EFI_STATUS status = mFocus ? FocusedControl()->HandleAction(action) : EFI_UNSUPPORTED;
  if (status != EFI_UNSUPPORTED) return status;
  if ((action.Code() != TUI_ACT_NONE || TuiIsFunctionKey(action)) && PageReportInconsistency(mPage))
    action.ClearAction();
  return Navigate(action.Code());
}

EFI_STATUS TUI_FRAME::Navigate(TUI_ACTION_CODE code) {
  const Direction direction = code == TUI_ACT_UP || code == TUI_ACT_PAGE_UP || code == TUI_ACT_HOME ? Up : Down;
  switch (code) {
    case TUI_ACT_UP:
    case TUI_ACT_DOWN: Arrange(); return MoveFocus(direction);
    case TUI_ACT_PAGE_UP:
    case TUI_ACT_PAGE_DOWN: ScrollWindow(direction); return EFI_SUCCESS;
    case TUI_ACT_HOME:
    case TUI_ACT_END:
      while (ScrollWindow(direction)) {
      }
      return EFI_SUCCESS;
    default: return EFI_UNSUPPORTED;
  }
}

EFI_STATUS TUI_FRAME::Draw() {
  if (HasOpenPopup()) return FocusedControl()->Draw();
  const std::u16string blank(Layout.Width, u' ');
  for (UINTN row = 0; row < Layout.Height; ++row) {
    ScreenDrawString(Layout.Left, Layout.Top + row, blank, Layout.Foreground | Layout.Background);
  }
  ScreenMarkDirtyRows(Layout.Top, Layout.Top + Layout.Height - 1);
  if (mControls.empty()) return EFI_UNSUPPORTED;
  if (Layout.Type != FRAME_TYPE_MAIN) return mControls.front()->Draw();
  DrawList();
  DrawScrollBar();
  return EFI_SUCCESS;
}

void TUI_FRAME::DrawList() {
  Arrange();
  UINTN row = Layout.Top;
  for (size_t index = mFirstVisible, last = LastVisible(); index <= last; ++index) {
    TUI_CONTROL& control = *mControls[index];
    if (control.Height == 0) continue;
    control.SetPosition(Layout.Left + gTuiFrameIndent, row);
    Ignore(control.Draw());
    row += control.Height;
  }
}

void TUI_FRAME::DrawScrollBar() const {
  std::u16string bar(Layout.Height, u' ');
  if (const UINTN total = RowsOf(0, mControls.size()); total > Layout.Height) {
    const UINTN track = Layout.Height - 2;  // between the two arrows
    const UINTN start = track * RowsOf(0, mFirstVisible) / total;
    const UINTN end = std::max(track * RowsOf(0, LastVisible() + 1) / total, start + 1);
    bar = kTriangleUp + std::u16string(track, kLightShade).replace(start, end - start, end - start, kFullBlock) +
          kTriangleDown;
  }
  for (UINTN row = 0; row < Layout.Height; ++row) {
    ScreenDrawString(Layout.Left + Layout.Width, Layout.Top + row, {&bar[row], 1}, kInkBlue | kPaperLightGrey);
  }
}
