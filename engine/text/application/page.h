#pragma once

#include <memory>

#include "engine/text/application/frame.h"

class TUI_APPLICATION;

// One form on the whole screen. Its frames are made anew only while it is drawn, so a control outlives whatever its
// driver does in a callback.
class TUI_PAGE : public TUI_OBJECT {
 public:
  TUI_PAGE(TUI_APPLICATION& application, UINT16 index);

  // Also flushes the screen.
  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(TUI_ACTION& action) override;

  // Leaves a sub-page; on a top-level page, asks whether to leave setup without saving.
  void GoBack();
  // Does nothing when the page has no such question.
  void FocusQuestion(UINT16 questionId);

  const SETUP_PAGE_RECORD& Record() const { return *PageGetRecord(mIndex); }
  // Not while its form set is absent.
  bool Exists() const { return mIndex == 0 || Record().Handle; }
  bool HasOpenPopup() const { return MainFrame().HasOpenPopup(); }
  TUI_FRAME& MainFrame() const { return *mFrames[FRAME_TYPE_MAIN]; }

 private:
  void SetupFrames();
  void SetupFrame(TUI_FRAME& frame) const;
  void ShowHelp() const;
  EFI_STATUS Dispatch(TUI_ACTION& action);
  EFI_STATUS LeaveSubPage();

  TUI_APPLICATION& mApplication;
  UINT16 mIndex;
  std::array<std::unique_ptr<TUI_FRAME>, kFrameCount> mFrames;  // by type
};
