#include "engine/text/application/application.h"

#include "engine/core/forms/setup_database.h"
#include "engine/core/upper_layers.h"
#include "engine/text/application/commands.h"

std::unique_ptr<TUI_APPLICATION> gTuiApplication;

TUI_APPLICATION::TUI_APPLICATION() {
  gTuiInputAction = &Input;
  AddPages();
  AddHotInputs();
  gTextSetupPage = mCurrent;
  gTuiRedraw = {.Redraw = true};
}

TUI_APPLICATION::~TUI_APPLICATION() {
  gTuiInputAction = nullptr;
  gTextSetupPage.reset();
}

void TUI_APPLICATION::AddPages() {
  while (mPages.size() < gSetupPageList.size()) {
    mPages.push_back(std::make_unique<TUI_PAGE>(*this, static_cast<UINT16>(mPages.size())));
  }
}

void TUI_APPLICATION::AddHotInputs() {
  for (const TUI_COMMAND& command : gTuiCommands) {
    mHotInputs.push_back(std::make_unique<TUI_HOTKEY>(command.Key));
    mHotInputs.back()->SetCallback([this, &command](const auto&) { command.Run(*this); });
  }
  for (const HOTCLICK_ROW& row : gTuiHotClickTable) {
    mHotInputs.push_back(std::make_unique<TUI_HOTCLICK>(row, mCurrent));
    mHotInputs.back()->SetCallback([this, &row](const auto&) {
      if (row.Area == HotClickArea::Page) TuiHotClickPageArea(mPendingMouse);
      if (row.Area == HotClickArea::Legend) TuiHotClickLegendArea(*this, row, mPendingMouse);
    });
  }
}

EFI_STATUS TUI_APPLICATION::HandleAction(TUI_ACTION& action) {
  mPendingMouse = action.Mouse;
  for (const auto& hotInput : mHotInputs) {
    if (hotInput->HandleAction(action) == EFI_SUCCESS) return EFI_SUCCESS;
  }
  return action.IsSilentKey() ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

bool TUI_APPLICATION::ShowPage(UINT16 index, PageChange change) {
  if (index >= mPages.size() || !mPages[index]->Exists()) return false;
  if (change == PageChange::TabSelected) mHistory.Clear();
  mHistory.Push(index);
  gTextSetupPage = mCurrent = index;
  gTuiRedraw.Redraw = true;
  return true;
}

bool TUI_APPLICATION::ShowPreviousPage() {
  if (const auto previous = mHistory.Find(mCurrent)) return ShowPage(*previous, PageChange::PageEntered);
  const UINT16 parent = CurrentPage().Record().Parent;
  if (parent == 0) return false;
  // Or going back from the parent would lead here again.
  mHistory.Clear();
  return ShowPage(parent, PageChange::PageEntered);
}

void TUI_APPLICATION::ServeFormSets() {
  const EFI_HII_HANDLE handle = CurrentPage().Record().Handle;
  const UINT16 formId = CurrentPage().Record().FormId;
  if (!FormSetServeNotifications()) return;
  AddPages();
  gTuiRedraw.Redraw = true;
  if (mCurrent == 0) return;

  const SETUP_PAGE_RECORD* sameForm = PageFindByHandle(handle, formId);
  if (!sameForm) {
    if (!ShowPage(gDefaultParentPage, PageChange::TabSelected)) ShowPage(0, PageChange::TabSelected);
  } else if (sameForm->Index != mCurrent) {
    mPages[sameForm->Index]->MainFrame().ResumeFrom(CurrentPage().MainFrame());
    ShowPage(sameForm->Index, PageChange::PageEntered);
  }
}

void TuiApplicationShutdown() {
  constexpr UINTN kDeepestOwnNesting = 2;
  if (gBootFlowNesting <= kDeepestOwnNesting) {
    gTuiApplication.reset();
  } else if (gTuiApplication) {
    gTuiRedraw.Leave = true;
  }
}
