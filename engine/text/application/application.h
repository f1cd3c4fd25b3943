// The setup pages on the text screen. The graphical setup is this system's front end, so nothing here creates the
// application. Whoever does applies the layout first and runs the loop: draw the current page, offer it the next
// action, offer the application what the page did not take, until gTuiRedraw.Leave is set.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/upper_layers.h"
#include "engine/text/application/page.h"
#include "engine/text/application/page_history.h"

// How the user came to a page.
enum class PageChange : UINT8 { TabSelected, PageEntered };

// Needs the setup database and the caches. It starts on page 0.
class TUI_APPLICATION : public TUI_OBJECT {
 public:
  TUI_APPLICATION();
  ~TUI_APPLICATION() override;

  // The hot keys and hot clicks.
  EFI_STATUS HandleAction(TUI_ACTION& action) override;

  TUI_PAGE& CurrentPage() const { return *mPages[mCurrent]; }
  // False when there is no such page. Selecting a tab starts the history afresh.
  bool ShowPage(UINT16 index, PageChange change);
  // To the page that the current one was entered from, else to its parent. False when it has neither.
  bool ShowPreviousPage();

  // Follows the form sets that arrived, changed or left.
  void ServeFormSets();

  TUI_INPUT_ACTION Input;

 private:
  void AddPages();
  void AddHotInputs();

  UINT16 mCurrent = 0;
  std::vector<std::unique_ptr<TUI_PAGE>> mPages;
  TuiPageHistory mHistory;
  std::vector<std::unique_ptr<TUI_OBJECT>> mHotInputs;
  MOUSE_ACTION_DATA mPendingMouse;
};

extern std::unique_ptr<TUI_APPLICATION> gTuiApplication;

// For the engine's shutdown: destroys the text application, if there is one. In a deeply nested boot flow it is only
// told to stop.
void TuiApplicationShutdown();
