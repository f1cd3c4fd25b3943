#include "engine/text/application/controls/page_tabs_control.h"

#include <algorithm>

#include "engine/core/console_strings.h"
#include "engine/core/forms/hidden_forms.h"
#include "engine/text/screen/drawing.h"
#include "engine/text/screen/screen.h"
#include "engine/text/screen/text_layout.h"

namespace {

// A group marker at either end of the strip, and a blank on either side of each title.
constexpr UINTN kMarkerColumns = 2;
constexpr UINTN kTitlePadding = 2;

bool CanBeTab(const SETUP_PAGE_RECORD& page) {
  return page.Handle && page.Index != 0 && page.Parent == 0 && !(page.Flags & kPageNotTopLevel);
}

// The board's own choice and order once the page-preparation hook has made those forms top-level, else every such page.
std::vector<UINT16> ListTabs() {
  std::vector<UINT16> tabs;
  for (const FormName& form : gHiddenFormTable) {
    const SETUP_PAGE_RECORD* page = PageFindByFormSet(form.FormSet, form.FormId);
    if (page && CanBeTab(*page)) tabs.push_back(page->Index);
  }
  if (!tabs.empty()) return tabs;
  for (const auto& page : gSetupPageList) {
    if (CanBeTab(*page)) tabs.push_back(page->Index);
  }
  return tabs;
}

// Forms that link to each other can be each other's parents, hence the limit.
UINT16 TopLevelPageAbove(UINT16 page) {
  for (size_t steps = gSetupPageList.size(); steps > 0; --steps) {
    const SETUP_PAGE_RECORD* record = PageGetRecord(page);
    if (!record || record->Parent == 0) break;
    page = record->Parent;
  }
  return page;
}

}  // namespace

EFI_STATUS TUI_PAGE_TABS_CONTROL::Initialize(const SETUP_CONTROL_RECORD& record) {
  RETURN_IF_ERROR(TUI_CONTROL::Initialize(record));
  mTabs = ListTabs();
  const UINT16 top = TopLevelPageAbove(record.Page);
  mInSubPage = top != record.Page;
  if (const auto tab = std::ranges::find(mTabs, top); tab != mTabs.end()) mCurrent = tab - mTabs.begin();
  return EFI_SUCCESS;
}

EFI_STATUS TUI_PAGE_TABS_CONTROL::SetFocus(bool focus) {
  Focused = focus;
  return EFI_SUCCESS;
}

std::u16string TUI_PAGE_TABS_CONTROL::Caption(size_t tab) const {
  const SETUP_PAGE_RECORD& page = *PageGetRecord(mTabs[tab]);
  return u" " + TextEllipsize(GetConsoleString(page.Handle, page.Title), Width - kMarkerColumns - kTitlePadding) + u" ";
}

TUI_PAGE_TABS_CONTROL::Group TUI_PAGE_TABS_CONTROL::CurrentGroup() const {
  Group group{0, 0};
  for (UINTN used = 0; group.End < mTabs.size(); ++group.End) {
    const UINTN width = TextCells(Caption(group.End));
    used += width;
    if (used < Width - kMarkerColumns || group.End == 0) continue;
    if (group.End > mCurrent.value_or(0)) break;
    group.First = group.End;
    used = width;
  }
  return group;
}

EFI_STATUS TUI_PAGE_TABS_CONTROL::Draw() {
  const UINT8 plain = mColors.PopupInk | mColors.PopupPaper;
  ScreenDrawString(Column, Row, std::u16string(Width, u' '), plain);
  const Group group = CurrentGroup();
  if (!mInSubPage && group.First > 0) ScreenDrawString(Column, Row, u"◄", plain);
  if (!mInSubPage && group.End < mTabs.size()) ScreenDrawString(gScreenColumns - 1, Row, u"►", plain);

  UINTN column = Column + 1;
  for (size_t tab = group.First; tab < group.End; ++tab) {
    const std::u16string caption = Caption(tab);
    if (tab == mCurrent) {
      ScreenDrawString(column, Row, caption, mColors.CurrentTabInk | mColors.CurrentTabPaper);
    } else if (!mInSubPage) {
      ScreenDrawString(column, Row, caption, plain);
    }
    column += TextCells(caption);
  }
  MarkDirty();
  return EFI_SUCCESS;
}

EFI_STATUS TUI_PAGE_TABS_CONTROL::HandleAction(TUI_ACTION& action) {
  const TUI_ACTION_CODE code = action.Code();
  if ((code != TUI_ACT_LEFT && code != TUI_ACT_RIGHT) || PageIsModal(Record.Page)) return EFI_UNSUPPORTED;
  if (mInSubPage || mTabs.empty()) return EFI_SUCCESS;
  const size_t last = mTabs.size() - 1;
  const size_t next = code == TUI_ACT_RIGHT ? mCurrent.value_or(last) + 1 : mCurrent.value_or(0) + last;
  Report(TUI_REQUEST_SELECT_TAB{mTabs[next % mTabs.size()]});
  return EFI_SUCCESS;
}
