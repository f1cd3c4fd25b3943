#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/text/application/layout.h"
#include "engine/text/dialogs/text_area.h"

// A region of a page. The main frame is a scrolling list of controls; each of the others holds one that fills it.
class TUI_FRAME : public TUI_OBJECT {
 public:
  TUI_FRAME(const FRAME_LAYOUT_ROW& layout, UINT16 page) : Layout(layout), mPage(page) {}

  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(TUI_ACTION& action) override;

  // EFI_UNSUPPORTED for a kind of control that has no class.
  EFI_STATUS AddControl(const SETUP_CONTROL_RECORD& record);
  // A list template gives one control for each of its instances.
  void FillFromPage(const SETUP_PAGE_RECORD& page);
  void AddLabel(UINT16 stringId);
  void AddPageTabs();
  void AddTextArea(TEXT_ALIGN alignment, EFI_HII_HANDLE handle, UINT16 stringId);
  // Of a frame that holds a text area.
  void SetText(EFI_HII_HANDLE handle, UINT16 stringId) { mTextArea->SetText(handle, stringId); }

  // Takes over the focus and the scroll position of the frame that this one replaces.
  void ResumeFrom(const TUI_FRAME& former);

  // The first control of the same package list, kind and question id.
  std::optional<size_t> FindControl(const SETUP_CONTROL_RECORD& like) const;
  // False, and nothing changes, when the control refuses.
  bool FocusControl(size_t index);
  void FocusFirst();
  TUI_CONTROL* FocusedControl() const { return mFocus ? mControls[*mFocus].get() : nullptr; }
  bool HasOpenPopup() const { return mFocus && FocusedControl()->PopupOpen; }

  const FRAME_LAYOUT_ROW Layout;

 private:
  enum Direction { Up = -1, Down = 1 };

  void AddListInstances(const SETUP_CONTROL_RECORD& listTemplate, const SETUP_SPECIAL_CONTROL_RECORD& special);

  void Measure();
  UINTN RowsOf(size_t first, size_t end) const;
  std::optional<size_t> NextShown(size_t from, Direction direction) const;
  // The farthest control that so many rows hold together with those from `from` on.
  size_t FitControls(size_t from, Direction direction, UINTN rows) const;
  size_t LastVisible() const { return FitControls(mFirstVisible, Down, Layout.Height); }
  void ScrollToBottomAt(size_t last) { mFirstVisible = FitControls(last, Up, Layout.Height - 1); }
  void Arrange();

  // Both ends count.
  bool FocusBetween(size_t from, size_t to);
  void ClearFocus();
  void DropFocusOutOfSight();
  EFI_STATUS MoveFocus(Direction direction);
  bool ScrollWindow(Direction direction);

  EFI_STATUS HandleKey(TUI_ACTION& action);
  EFI_STATUS Navigate(TUI_ACTION_CODE code);
  void DrawList();
  void DrawScrollBar() const;

  UINT16 mPage;
  std::vector<std::unique_ptr<TUI_CONTROL>> mControls;  // a hidden one has no height
  TUI_TEXT_AREA* mTextArea = nullptr;
  std::optional<size_t> mFocus;
  size_t mFirstVisible = 0;
};
