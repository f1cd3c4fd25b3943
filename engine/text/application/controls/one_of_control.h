#pragma once

#include <memory>

#include "engine/core/forms/questions.h"
#include "engine/text/application/controls/form_control.h"
#include "engine/text/dialogs/selection_list.h"

// A ONE_OF or CHECKBOX question. Enter lists the options; "+" and "-" step through them, or move a boot option.
class TUI_ONE_OF_CONTROL : public TUI_FORM_CONTROL {
 public:
  EFI_STATUS Draw() override { return mList ? mList->Draw() : TUI_FORM_CONTROL::Draw(); }
  UINTN GetControlHeight(const TuiFrameSpan& frame) override;

 protected:
  void Paint() override;
  EFI_STATUS OnInput(TUI_ACTION& action) override;

  // Brings mOptions and mCurrent up to date.
  virtual void ReadOptions();
  // While the list is open.
  virtual EFI_STATUS OnListInput(TUI_ACTION& action);
  virtual EFI_STATUS Step(bool plus);

  // Shows mOptions in their present order, and marks the current one.
  void FillList();
  void CloseList();
  std::u16string OptionText(size_t index) const;

  CONTROL_OPTION_LIST mOptions;
  size_t mCurrent = 0;
  std::unique_ptr<TUI_SELECTION_LIST> mList;
  enum class ListState { Open, Chosen, Cancelled } mListState = ListState::Open;

 private:
  std::optional<size_t> FindIndex(UINT64 value) const;
  size_t FallbackIndex() const;
  std::optional<UINT16> OrderNeighbour(bool up) const;
  void OpenList();
  void Choose(size_t index);
};
