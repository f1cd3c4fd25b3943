#include <cstring>

#include "engine/core/variables/save.h"
#include "gui/pages/model/main_pages.h"
#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/view.h"
#include "tests/bench/figures.h"
#include "tests/support/forms_driver.h"
#include "tests/support/machine.h"

namespace {

using namespace tools;

TEST(Setup, RepaintsQuickly) {
  Machine machine;
  machine.EnterSetup();
  machine.GoTo(u"CPU Core Ratio");

  const std::vector<UINT32> frame = machine.Screenshot().Pixels;
  std::vector<UINT32> other(frame.size());
  const double copy = MedianSeconds(101, [&] {
    std::memcpy(other.data(), frame.data(), ElementBytes(frame).size());
    asm volatile("" : : "r"(other.data()) : "memory");
  });
  const double repaint = MedianSeconds(101, [] {
    gAdvancedPageRoot->View->Invalidate();
    GetRenderManager().UpdateScreen();
  });
  bool down = false;
  const double move = MedianSeconds(101, [&] {
    const UINTN writes = machine.Firmware().Screen.Writes();
    machine.Queue((down = !down) ? Key::Down : Key::Up);
    machine.WaitUntil([&] { return machine.Firmware().Keys.Idle() && machine.Firmware().Screen.Writes() != writes; });
  });
  ReportFigure("full repaint of the advanced page / copy of a frame", repaint / copy, 15);
  ReportFigure("focus moved one row / full repaint", move / repaint, 0.25);
}

struct SessionSeconds {
  double Open, Change, Save;
};

SessionSeconds TimeSession(UINT16 questions) {
  const VarStore store{1, u"Card", kTestFormSetGuid, questions};
  Items items{Numeric(u"First", store.At(0, 1), 0, 9)};
  for (UINT16 i = 1; i < questions; ++i) {
    items.push_back(GrayOutIf(Equals(store.At(i - 1, 1), 9), {Numeric(u"Next", store.At(i, 1), 0, 9)}));
  }
  FormSet formSet = TestForm(items);
  formSet.Stores = {store};

  FormsDriver cards[3];
  Machine machine;
  std::vector<double> openings;
  for (FormsDriver& card : cards) {
    machine.PowerCycle();
    card.Storage.resize(questions);
    card.Publish(formSet);
    machine.PowerOn();
    openings.push_back(SecondsFor([&] { machine.EnterSetup(); }));
  }
  machine.GoTo(u"First");
  bool up = false;
  return {Median(openings), MedianSeconds(5, [&] { machine.Press((up = !up) ? u'+' : u'-'); }),
          MedianSeconds(5, [] { EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS); })};
}

TEST(Setup, GrowsNoFasterThanItsForms) {
  const SessionSeconds small = TimeSession(500);
  const SessionSeconds large = TimeSession(5000);
  ReportFigure("opening setup, 5,000 questions / 500", large.Open / small.Open, 12);
  ReportFigure("changing a value, 5,000 questions / 500", large.Change / small.Change, 12);
  ReportFigure("saving, 5,000 questions / 500", large.Save / small.Save, 12);
}

// Every tab, the pop-ups of the function keys, easy mode and the fan page.
void Tour(Machine& machine) {
  // The same minute each time, or the clock's new digits would grow the glyph cache.
  constexpr EFI_TIME kStart{2026, 6, 15, 10, 30};
  EXPECT_EQ(gRuntimeServices->SetTime(&kStart), EFI_SUCCESS);
  for (const CHAR16* tab : {u"Favorites", u"Tuning", u"Advanced", u"Monitor", u"Boot", u"Tools", u"Exit", u"Main"}) {
    machine.Click(tab);
  }
  for (const Key key : {Key::F1, Key::F3, Key::F6, Key::F10}) machine.Press(key, Key::Esc);
  machine.Press(Key::F7, Key::F8, Key::Esc, Key::F7);
  machine.Wait(10s);
}

TEST(Setup, KeepsItsMemory) {
  Machine machine;
  machine.EnterSetup();
  std::vector<double> blocks;
  for (int tour = 0; tour < 10; ++tour) {
    Tour(machine);
    blocks.push_back(machine.Pool().BlocksInUse());
  }
  ReportFigure("peak of the pool over a tour of the tabs and pop-ups, MiB", machine.Pool().PeakBytes() / 1048576.0, 96);
  ReportFigure("growth of the pool from the second tour to the tenth, blocks", blocks[9] - blocks[1], 0);
}

}  // namespace
