#pragma once

#include <vector>

#include "engine/text/dialogs/color_scheme.h"
#include "engine/text/dialogs/control.h"

// The titles of the top-level pages, as seen from the page that its record names. Left and Right report
// TUI_REQUEST_SELECT_TAB. Titles that do not fit one strip are shown a group at a time.
class TUI_PAGE_TABS_CONTROL : public TUI_CONTROL {
 public:
  EFI_STATUS Initialize(const SETUP_CONTROL_RECORD& record) override;
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(TUI_ACTION& action) override;
  EFI_STATUS SetFocus(bool focus) override;
  // It starts at the frame's indent and ends at the screen's edge.
  void SetDimensions(UINTN width, UINTN height) override {
    TUI_CONTROL::SetDimensions(width - gTuiFrameIndent, height);
  }

 private:
  struct Group {
    size_t First;
    size_t End;
  };

  std::u16string Caption(size_t tab) const;
  Group CurrentGroup() const;

  const TUI_COLOR_SCHEME mColors = TuiColorScheme();
  std::vector<UINT16> mTabs;  // page indices
  std::optional<size_t> mCurrent;
  bool mInSubPage = false;
};
