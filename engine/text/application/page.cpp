#include "engine/text/application/page.h"

#include <utility>

#include "engine/core/hii_strings.h"
#include "engine/core/variables/save.h"
#include "engine/text/application/application.h"
#include "engine/text/dialogs/color_scheme.h"
#include "engine/text/screen/screen.h"

namespace {

constexpr UINT16 kStartPageLabels[] = {kStrStartChoosePage, kStrStartChooseItem, kStrStartChangeItem,
                                       kStrStartGoBack,     kStrStartSave,       kStrStartHelp};

// Controls take their colours from the scheme when they are made.
TUI_COLOR_SCHEME SchemeFor(const FRAME_LAYOUT_ROW& frame) {
  TUI_COLOR_SCHEME scheme = gTuiColorScheme;
  scheme.PagePaper = scheme.FocusedPaper = scheme.ControlPaper = scheme.LabelPaper = frame.Background;
  if (frame.Type == FRAME_TYPE_PAGE_TABS) {
    scheme.CurrentTabPaper = kPaperLightGrey;
    scheme.CurrentTabInk = kInkBlue;
    scheme.PopupPaper = kPaperBlue;
    scheme.PopupInk = kInkLightGrey;
  }
  return scheme;
}

// The lines around the three large frames and between them. The small screen has no row left for the bottom one.
void DrawBorders() {
  const FRAME_LAYOUT_ROW& main = FrameLayoutRow(FRAME_TYPE_MAIN);
  const FRAME_LAYOUT_ROW& legend = FrameLayoutRow(FRAME_TYPE_LEGEND);
  const auto draw = [&](UINTN row, std::u16string_view shape) {
    const std::u16string line = shape[0] + std::u16string(legend.Left - 2, shape[1]) + shape[2] +
                                std::u16string(legend.Width, shape[3]) + shape[4];
    ScreenDrawString(0, row, line, main.Foreground | main.Background);
  };
  const UINTN bottom = main.Top + main.Height;
  draw(main.Top - 1, u"┌─┬─┐");
  for (UINTN row = main.Top; row < bottom; ++row) draw(row, row + 1 == legend.Top ? u"│ ├─┤" : u"│ │ │");
  if (bottom < FrameLayoutRow(FRAME_TYPE_BOTTOM).Top) draw(bottom, u"└─┴─┘");
}

}  // namespace

TUI_PAGE::TUI_PAGE(TUI_APPLICATION& application, UINT16 index) : mApplication(application), mIndex(index) {
  SetupFrames();
}

void TUI_PAGE::SetupFrames() {
  const std::unique_ptr<TUI_FRAME> former = std::move(mFrames[FRAME_TYPE_MAIN]);
  for (const FRAME_LAYOUT_ROW& row : *gFrameLayout) {
    mFrames[row.Type] = std::make_unique<TUI_FRAME>(row, mIndex);
    const TUI_COLOR_SCHEME saved = std::exchange(gTuiColorScheme, SchemeFor(row));
    SetupFrame(*mFrames[row.Type]);
    gTuiColorScheme = saved;
  }
  if (former) MainFrame().ResumeFrom(*former);
}

void TUI_PAGE::SetupFrame(TUI_FRAME& frame) const {
  const SETUP_PAGE_RECORD& page = Record();
  switch (frame.Layout.Type) {
    case FRAME_TYPE_MAIN:
      if (mIndex != 0) return frame.FillFromPage(page);
      for (UINT16 label : kStartPageLabels) frame.AddLabel(label);
      return;
    case FRAME_TYPE_TITLE:
      if (page.Handle && page.Title != 0) return frame.AddTextArea(TEXT_ALIGN_CENTER, page.Handle, page.Title);
      return frame.AddTextArea(TEXT_ALIGN_CENTER, gSetupHiiHandle, kStrSetupTitle);
    case FRAME_TYPE_HELP: return frame.AddTextArea(TEXT_ALIGN_LEFT, gSetupHiiHandle, kStrNoHelp);
    case FRAME_TYPE_LEGEND: return frame.AddTextArea(TEXT_ALIGN_LEFT, gSetupHiiHandle, kStrKeyLegend);
    case FRAME_TYPE_PAGE_TABS: return frame.AddPageTabs();
    case FRAME_TYPE_BOTTOM: return frame.AddTextArea(TEXT_ALIGN_CENTER, gSetupHiiHandle, kStrVersionLine);
  }
}

EFI_STATUS TUI_PAGE::Draw() {
  if (HasOpenPopup()) {
    Ignore(MainFrame().Draw());
    ScreenFlush();
    return EFI_SUCCESS;
  }
  // Whatever asks for a redraw may also have changed the form, its lists or the tabs.
  if (std::exchange(gTuiRedraw.Redraw, false)) SetupFrames();
  DrawBorders();
  for (const auto& frame : mFrames) {
    if (frame->Layout.Type != FRAME_TYPE_HELP) Ignore(frame->Draw());
  }
  // Last, since drawing the main frame may move the focus.
  ShowHelp();
  ScreenMarkAllDirty();
  ScreenFlush();
  return EFI_SUCCESS;
}

void TUI_PAGE::ShowHelp() const {
  TUI_FRAME& help = *mFrames[FRAME_TYPE_HELP];
  if (const TUI_CONTROL* focused = MainFrame().FocusedControl(); focused && focused->Record.Help != 0) {
    help.SetText(focused->Record.Handle, focused->Record.Help);
  } else {
    help.SetText(gSetupHiiHandle, kStrNoHelp);
  }
  Ignore(help.Draw());
}

EFI_STATUS TUI_PAGE::HandleAction(TUI_ACTION& action) {
  // A message box on the way reads its keys into the application's action, which may be this very one.
  TUI_ACTION own = action;
  const EFI_STATUS status = Dispatch(own);
  action = own;
  if (!HasOpenPopup()) mApplication.ServeFormSets();
  return status;
}

EFI_STATUS TUI_PAGE::Dispatch(TUI_ACTION& action) {
  for (const auto& frame : mFrames) {
    if (const EFI_STATUS status = frame->HandleAction(action); status != EFI_UNSUPPORTED) return status;
  }
  if (PageIsModal(mIndex)) {
    if (action.Kind == TUI_KIND_KEY) action.ClearAction();
    return EFI_UNSUPPORTED;
  }
  if (action.Code() != TUI_ACT_ABORT || HasOpenPopup()) return EFI_UNSUPPORTED;
  if (Record().Parent != 0) return LeaveSubPage();
  return mApplication.ShowPreviousPage() ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS TUI_PAGE::LeaveSubPage() {
  if (PageReportInconsistency(mIndex)) return EFI_SUCCESS;
  MainFrame().FocusFirst();
  return mApplication.ShowPreviousPage() ? EFI_SUCCESS : EFI_ABORTED;
}

void TUI_PAGE::GoBack() {
  if (Record().Parent != 0) return Ignore(LeaveSubPage());
  gTuiRedraw.Leave = SetupDiscardAndExit();
}

void TUI_PAGE::FocusQuestion(UINT16 questionId) {
  const auto position = PageFindControlByQuestionId(mIndex, questionId);
  if (!position) return;
  if (const auto index = MainFrame().FindControl(*PageGetControl(mIndex, *position))) MainFrame().FocusControl(*index);
}
