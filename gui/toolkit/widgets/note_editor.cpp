#include "gui/toolkit/widgets/note_editor.h"

#include "gui/toolkit/desktop.h"
#include "gui/toolkit/page_layer.h"
#include "gui/toolkit/text/text_object.h"
#include "gui/toolkit/ui_scale.h"
#include "gui/toolkit/widgets/part_views.h"

namespace {

constexpr INT32 kLineGap = 26;
// How far below its baseline a click still belongs to a line.
constexpr INT32 kDescent = 5;

}  // namespace

CNoteEditorWidget::CNoteEditorWidget(CView* parent) : CEntryField(parent) {
  mText.LineGap = static_cast<float>(ScaleY(kLineGap));
  mText.CaretShown = true;
  GetView()->SetBoxFill(false);
  GetView()->SetBoxBorder(false);
  GetView()->SetBoxGlow(false);
}

void CNoteEditorWidget::ApplyAttributes(const AttributeList& list) {
  CEntryField::ApplyAttributes(list);
  mText.RightInset = 2 * (list.Get(ATTR_MARGIN_X).value_or(0) + list.Get(ATTR_TEXT_X).value_or(0));
}

void CNoteEditorWidget::SetBoundValue(WidgetValue value) {
  CEntryField::SetBoundValue(std::move(value));
  const std::u16string text = FormatValueText(mBoundValue, mValueFormat, GetBase());
  mNote = text.substr(0, mMaximumLength);
  mText.CaretIndex = mCaret = std::min(mCaret, mNote.size());
  mText.SetText(text);
  FitToText();
}

void CNoteEditorWidget::RefreshVisualState() {
  const VisualState look = !IsUsable() ? VisualState::Inactive : mFocused ? VisualState::Focused : VisualState::Normal;
  OfferForeground(TextView(), mTextColors[look]);
  if (look == VisualState::Normal || mBackgroundColors[look] != 0)
    ChangeBackground(*GetView(), mBackgroundColors[look]);
}

bool CNoteEditorWidget::OnAction(TUI_ACTION_CODE action) {
  switch (action) {
    case TUI_ACT_NEXT_FIELD: return false;
    case TUI_ACT_LEFT: mCaret -= mCaret > 0; break;
    case TUI_ACT_RIGHT: mCaret += mCaret < mNote.size(); break;
    case TUI_ACT_UP: MoveCaretVertically(Direction::Backward); break;
    case TUI_ACT_DOWN: MoveCaretVertically(Direction::Forward); break;
    case TUI_ACT_BACKSPACE:
      if (mCaret > 0) mNote.erase(--mCaret, 1);
      break;
    default: return TypeCharacter();
  }
  ShowNote();
  return true;
}

bool CNoteEditorWidget::TypeCharacter() {
  if (GetKeyScanCode() != 0 || mNote.size() >= mMaximumLength) return true;
  const CHAR16 character = GetKeyChar() == u'\r' ? u'\n' : GetKeyChar();
  if (character < u' ' && character != u'\n') return false;

  mNote.insert(mCaret++, 1, character);
  ShowNote();
  if (CountLines() > NOTE_EDITOR_MAX_LINES) {
    mNote.erase(--mCaret, 1);
    ShowNote();
    PageReportNoteLimit();
  }
  return true;
}

int CNoteEditorWidget::CountLines() { return mText.CountLines() + (mNote.ends_with(u'\n') ? 1 : 0); }

void CNoteEditorWidget::MoveCaretVertically(Direction direction) {
  const CTextLayout& layout = mText.GetLayout();
  const auto lines = layout.Lines();
  const auto line = std::ranges::lower_bound(lines, mCaret, {}, &CTextLayout::Line::End);
  const bool down = direction == Direction::Forward;
  if (line == lines.end() || line == (down ? lines.end() - 1 : lines.begin())) return;
  mCaret = layout.FindIndexOnLine(down ? CTextLayout::Move::Down : CTextLayout::Move::Up,
                                  line - lines.begin() + (down ? 1 : -1), layout.MeasureBetween(line->Start, mCaret));
}

// A text that was too long is shown whole until the first edit, so the caret may have been put beyond the note.
void CNoteEditorWidget::ShowNote() {
  mText.CaretIndex = mCaret = std::min(mCaret, mNote.size());
  mText.SetText(mNote);
}

void CNoteEditorWidget::OnClick(const PointerEvent& event) {
  if (!IsUsable()) return;
  const CTextLayout& layout = mText.GetLayout();
  const INT32 y = event.Y - GetView()->OffsetYOf(TextView()) - kDescent;
  const auto line = std::ranges::lower_bound(layout.Lines(), y, {}, &CTextLayout::Line::Baseline);
  mCaret = layout.HitTestLine(line - layout.Lines().begin(), event.X - GetView()->OffsetXOf(TextView()));
  ShowNote();
  Ignore(OverlaySetState(OverlayInput::Text));
}

void CNoteEditorWidget::OnPointerUpOutside(const PointerEvent&) {
  if (IsUsable() && !OverlayIsPointerOverFrame()) OverlayReset();
}

void CNoteEditorWidget::OnFocusIn() {
  CEntryField::OnFocusIn();
  ShowCaret(true);
}

void CNoteEditorWidget::OnFocusOut() {
  CEntryField::OnFocusOut();
  if (!mNote.empty()) mBoundValue = WidgetValue::FromText(mNote);
  ShowCaret(false);
  OverlayReset();
}

void CNoteEditorWidget::ShowCaret(bool shown) {
  mText.CaretShown = shown;
  TextView().Redraw();
}
