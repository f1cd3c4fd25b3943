#include "engine/text/application/controls/one_of_control.h"

#include <algorithm>

#include "engine/core/console_strings.h"
#include "engine/core/options/legacy_order.h"
#include "engine/core/variables/variable_cache.h"

std::optional<size_t> TUI_ONE_OF_CONTROL::FindIndex(UINT64 value) const {
  const auto found = std::ranges::find(mOptions.Options, value, &CONTROL_OPTION::Value);
  if (found == mOptions.Options.end()) return std::nullopt;
  return found - mOptions.Options.begin();
}

// The default's option, else the one with the lowest value.
size_t TUI_ONE_OF_CONTROL::FallbackIndex() const {
  UINT64 standard = 0;
  const size_t width = std::min<size_t>(Record.Width, sizeof(standard));
  if (!Record.StandardDefault.empty() &&
      !EFI_ERROR(VarCacheReadField(Record.Variable, Record.Offset, width, &standard, /*fromDefaults=*/true))) {
    if (const auto index = FindIndex(standard)) return *index;
  }
  return std::ranges::min_element(mOptions.Options, {}, &CONTROL_OPTION::Value) - mOptions.Options.begin();
}

// A value that no option has is replaced, so that what is shown is what would be saved.
void TUI_ONE_OF_CONTROL::ReadOptions() {
  mOptions = IfrGetOptionList(Record);
  const auto stored = FindIndex(ControlReadNumber(Record));
  mCurrent = stored.value_or(0);
  if (stored || mOptions.Options.empty()) return;
  if (Record.Variable == SETUP_VAR_BOOT_ORDER || Record.Variable == SETUP_VAR_DRIVER_ORDER) return;
  mCurrent = FallbackIndex();
  Ignore(ControlWriteNumber(Record, mOptions.Options[mCurrent].Value));
}

std::u16string TUI_ONE_OF_CONTROL::OptionText(size_t index) const {
  return index < mOptions.Options.size() ? GetConsoleString(mOptions.Handle, mOptions.Options[index].Text) : u"";
}

UINTN TUI_ONE_OF_CONTROL::GetControlHeight(const TuiFrameSpan& frame) {
  ReadOptions();
  return std::max(TUI_FORM_CONTROL::GetControlHeight(frame), RowsFor(u"[" + OptionText(mCurrent) + u"]", ValueWidth()));
}

void TUI_ONE_OF_CONTROL::Paint() {
  ReadOptions();
  PaintPrompt(PromptAttribute());
  PaintValue(u"[" + OptionText(mCurrent) + u"]", ValueWidth(), ValueAttribute(Focused));
}

EFI_STATUS TUI_ONE_OF_CONTROL::OnInput(TUI_ACTION& action) {
  if (!Focused) return EFI_UNSUPPORTED;
  if (mList) return OnListInput(action);
  ReadOptions();
  switch (const TUI_ACTION_CODE code = CodeFor(action)) {
    case TUI_ACT_SELECT: OpenList(); return EFI_SUCCESS;
    case TUI_ACT_PLUS:
    case TUI_ACT_MINUS: return Step(code == TUI_ACT_PLUS);
    default: return EFI_UNSUPPORTED;
  }
}

EFI_STATUS TUI_ONE_OF_CONTROL::Step(bool plus) {
  const size_t count = mOptions.Options.size();
  if (!VariableIsOrder(Record.Variable)) {
    if (count != 0) Choose((mCurrent + (plus ? 1 : count - 1)) % count);
  } else if (const auto neighbour = OrderNeighbour(plus)) {
    // Writing a slot of an order exchanges the two entries.
    Report(TUI_REQUEST_STORE_VALUE{Record.Variable, Record.Offset, BytesOf(*neighbour)});
  }
  return EFI_SUCCESS;
}

std::optional<UINT16> TUI_ONE_OF_CONTROL::OrderNeighbour(bool up) const {
  if (Record.Variable == SETUP_VAR_LEGACY_DEV_ORDER) return LegacyOrderGetNeighbour(Record.Offset, up);
  const bool isBoot = Record.Variable == SETUP_VAR_BOOT_ORDER;
  const UINT16 disabled = isBoot ? gDisabledOrderMarker : gDriverOrderDisabledMarker;
  const auto entry = [&](size_t slot) { return VarCacheReadWord(Record.Variable, slot * sizeof(UINT16)); };

  const size_t slot = Record.Offset / sizeof(UINT16);
  if (entry(slot) == disabled) return std::nullopt;
  if (up) return entry(slot == 0 ? 0 : slot - 1);
  if (slot + 1 >= (isBoot ? gBootOptions : gDriverOptions).size() || entry(slot + 1) == disabled) return std::nullopt;
  return entry(slot + 1);
}

void TUI_ONE_OF_CONTROL::Choose(size_t index) {
  mCurrent = index;
  Ignore(StoreNumber(mOptions.Options[index].Value));
}

void TUI_ONE_OF_CONTROL::OpenList() {
  auto list = std::make_unique<TUI_SELECTION_LIST>();
  if (EFI_ERROR(list->Initialize(Record))) return;
  constexpr UINTN kScreenMargin = 5;
  list->Width = std::min(list->Width, gScreenColumns - kScreenMargin);
  list->SetCallback([this](const TUI_CONTROL_REQUEST& request) {
    mListState = std::holds_alternative<TUI_REQUEST_CHOICE>(request) ? ListState::Chosen : ListState::Cancelled;
  });
  mList = std::move(list);
  mListState = ListState::Open;
  PopupOpen = true;
  FillList();
}

void TUI_ONE_OF_CONTROL::FillList() {
  mList->Rows.assign(mOptions.Options.size(), {});
  for (size_t index = 0; index < mList->Rows.size(); ++index) mList->Rows[index].Text = mOptions.Options[index].Text;
  mList->Current = static_cast<UINT16>(mCurrent < mList->Rows.size() ? mCurrent : 0);
  Ignore(mList->Draw());
}

void TUI_ONE_OF_CONTROL::CloseList() {
  mList.reset();
  PopupOpen = false;
}

EFI_STATUS TUI_ONE_OF_CONTROL::OnListInput(TUI_ACTION& action) {
  const EFI_STATUS status = mList->HandleAction(action);
  if (mListState == ListState::Open) return status;
  const size_t chosen = mList->Current;
  CloseList();
  if (mListState == ListState::Chosen && chosen != mCurrent) Choose(chosen);
  return status;
}
