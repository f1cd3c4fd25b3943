#include "engine/text/application/controls/ordered_list_control.h"

#include <algorithm>

#include "engine/core/variables/variable_cache.h"
#include "engine/text/screen/drawing.h"
#include "engine/text/screen/text_layout.h"

bool TUI_ORDERED_LIST_CONTROL::IsEngineOrder() const {
  return Record.Variable == SETUP_VAR_BOOT_ORDER || Record.Variable == SETUP_VAR_LEGACY_DEV_ORDER;
}

size_t TUI_ORDERED_LIST_CONTROL::ElementWidth() const {
  return IsEngineOrder() ? sizeof(UINT16) : IfrTypeWidth(IfrGetOrderedListElementType(Record));
}

// Options that the stored order lacks follow those that it has.
void TUI_ORDERED_LIST_CONTROL::ReadOptions() {
  mOptions = IfrGetOptionList(Record);
  auto unplaced = mOptions.Options.begin();
  const size_t width = ElementWidth();
  for (size_t position = 0; position < ControlGetValueWidth(Record); ++position) {
    UINT64 element = 0;
    if (EFI_ERROR(VarCacheReadField(Record.Variable, Record.Offset + position * width, width, &element))) return;
    const auto found = std::ranges::find(unplaced, mOptions.Options.end(), element, &CONTROL_OPTION::Value);
    if (found != mOptions.Options.end()) std::iter_swap(unplaced++, found);
  }
}

UINTN TUI_ORDERED_LIST_CONTROL::GetControlHeight(const TuiFrameSpan& frame) {
  // A one-of's height is that of its one option.
  // NOLINTNEXTLINE(bugprone-parent-virtual-call)
  return std::max<UINTN>(TUI_FORM_CONTROL::GetControlHeight(frame), IfrGetOptionList(Record).Options.size());
}

void TUI_ORDERED_LIST_CONTROL::Paint() {
  ReadOptions();
  PaintPrompt(PromptAttribute());
  constexpr UINTN kBrackets = 2;
  for (size_t index = 0; index < std::min<size_t>(mOptions.Options.size(), Height); ++index) {
    const std::u16string text = TextEllipsize(OptionText(index), ValueWidth() - Column - kBrackets);
    ScreenDrawString(ValueColumn(), Row + index, u"[" + text + u"]", ValueAttribute(Focused));
  }
}

EFI_STATUS TUI_ORDERED_LIST_CONTROL::OnListInput(TUI_ACTION& action) {
  const EFI_STATUS status = mList->HandleAction(action);
  mCurrent = mList->Current;
  if (mListState != ListState::Open) {
    mDragging = false;
    CloseList();
    StoreOrder();
    return status;
  }
  const TUI_ACTION_CODE code = action.Kind == TUI_KIND_MOUSE ? FollowDrag(action) : action.Code();
  if (code != TUI_ACT_PLUS && code != TUI_ACT_MINUS) return status;
  MoveItem(code == TUI_ACT_PLUS);
  return EFI_SUCCESS;
}

TUI_ACTION_CODE TUI_ORDERED_LIST_CONTROL::FollowDrag(const TUI_ACTION& action) {
  const UINTN row = action.Mouse.Row;
  const UINTN column = action.Mouse.Column;
  const bool nearList = row + 1 >= mList->Row && row <= mList->Row + mList->Height && column >= mList->Column &&
                        column < mList->Column + mList->Width;
  if (!nearList || action.Code() == TUI_ACT_SELECT) return TUI_ACT_NONE;

  const UINTN currentRow = mList->Row + 1 + mCurrent - mList->FirstShown();
  mDragging = action.Code() == TUI_ACT_DRAG && (mDragging || row == currentRow);
  if (!mDragging || row == currentRow) return TUI_ACT_NONE;
  return row < currentRow ? TUI_ACT_PLUS : TUI_ACT_MINUS;
}

void TUI_ORDERED_LIST_CONTROL::MoveItem(bool up) {
  if (up ? mCurrent == 0 : mCurrent + 1 >= mOptions.Options.size()) return;
  const size_t target = up ? mCurrent - 1 : mCurrent + 1;
  std::swap(mOptions.Options[mCurrent], mOptions.Options[target]);
  mCurrent = target;
  FillList();
}

void TUI_ORDERED_LIST_CONTROL::StoreOrder() {
  const size_t width = ElementWidth();
  std::vector<UINT8> order;
  for (const CONTROL_OPTION& option : mOptions.Options) {
    const Bytes element = BytesOf(option.Value).first(width);
    order.insert(order.end(), element.begin(), element.end());
  }
  if (!IsEngineOrder()) order.resize(ControlGetValueWidth(Record) * width);
  Ignore(Store(order));
}
