#include <cstring>
#include <deque>
#include <memory>

#include "engine/core/forms/records.h"
#include "engine/core/variables/save.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_tree.h"
#include "gui/toolkit/focus_list.h"
#include "gui/toolkit/render_manager.h"
#include "gui/toolkit/view.h"
#include "tests/bench/figures.h"
#include "tests/bench/forked_session.h"
#include "tests/support/folders.h"
#include "tests/support/forms_driver.h"
#include "tests/support/machine.h"
#include "tests/support/shell.h"

namespace {

using namespace tools;

TEST(Setup, RepaintsQuickly) {
  const PinnedToOneCore pinned;
  Machine machine;
  machine.EnterSetup();
  machine.GoTo(u"CPU Core Ratio");

  const std::vector<UINT32> frame = machine.Screenshot().Pixels;
  std::vector<UINT32> other(frame.size());
  const auto copy = [&] {
    std::memcpy(other.data(), frame.data(), ElementBytes(frame).size());
    asm volatile("" : : "r"(other.data()) : "memory");
  };
  const auto repaint = [] {
    gAdvancedPageRoot->View->Invalidate();
    GetRenderManager().UpdateScreen();
  };
  bool down = false;
  const auto move = [&] {
    const UINTN writes = machine.Firmware().Screen.Writes();
    machine.Queue((down = !down) ? Key::Down : Key::Up);
    machine.WaitUntil([&] { return machine.Firmware().Keys.Idle() && machine.Firmware().Screen.Writes() != writes; });
  };
  // A frame and the page's layers are each larger than a core's own cache, and how much of them the cache that the
  // cores share keeps from one sample to the next is up to the machine's other processes: they are timed cold.
  const std::vector<double> frames =
      MediansInTurns(61, {[&] { return ColdSecondsFor(copy); }, [&] { return ColdSecondsFor(repaint); }});
  const std::vector<double> seconds =
      MediansInTurns(301, {[&] { return WarmSecondsFor(copy); }, [&] { return WarmSecondsFor(repaint); },
                           [&] { return WarmSecondsFor(move); }});
  std::printf("%-62s %8.2f\n", "full repaint / copy of a frame, both warm", seconds[1] / seconds[0]);
  ReportFigure("full repaint of the advanced page / copy of a frame", frames[1] / frames[0], 6);
  ReportFigure("focus moved one row / full repaint", seconds[2] / seconds[1], 0.10);
}

enum SessionStep { kOpen, kChange, kMove, kScroll, kHide, kSave };

// A form of that many questions, on a machine of its own. "Switch" at 1 hides the row below it.
class Session {
 public:
  explicit Session(UINT16 questions) : mQuestions(questions) {
    const VarStore store{1, u"Card", kTestFormSetGuid, questions};
    Items items{Numeric(u"First", store.At(0, 1), 0, 9), Numeric(u"Switch", store.At(1, 1), 0, 9),
                SuppressIf(Equals(store.At(1, 1), 1), {Numeric(u"Shown", store.At(2, 1), 0, 9)})};
    for (UINT16 i = 3; i < questions; ++i) {
      items.push_back(GrayOutIf(Equals(store.At(i - 1, 1), 9), {Numeric(u"Next", store.At(i, 1), 0, 9)}));
    }
    mFormSet = TestForm(items);
    mFormSet.Stores = {store};
  }

  double Take(int step) {
    switch (step) {
      case kOpen: return Open();
      case kChange: return Presses([this] { mMachine.Press((mUp = !mUp) ? u'+' : u'-'); });
      case kMove: return Presses([this] { mMachine.Press((mDown = !mDown) ? Key::Down : Key::Up); });
      case kScroll: return Scrolls();
      case kHide: return Hides();
      default: return WarmSecondsFor([] { EXPECT_EQ(SetupSaveValuesNoPrompt(), EFI_SUCCESS); });
    }
  }

 private:
  // From DEL to the long form on the screen, which is when that form is first built.
  double Open() {
    mMachine.PowerCycle();
    FormsDriver& card = mCards.emplace_back();
    card.Storage.resize(mQuestions);
    card.Publish(mFormSet);
    mMachine.PowerOn();
    return SecondsFor([&] {
      mMachine.Press(Key::Delete);
      EXPECT_TRUE(mMachine.WaitUntil(SetupPageIsShown, 10s));
      mMachine.GoTo(u"First");
    });
  }

  // Each press of a sample scrolls the list by a row, downwards and upwards in turns: the focus waits at the window's
  // bottom edge for Downs and at its top edge for Ups.
  double Scrolls() {
    if (!mScrolling) {
      mMachine.GoTo(u"Next");
      ToTheWindowsEdge(Key::Down);
      mScrolling = true;
    }
    const Key key = (mScrollDown = !mScrollDown) ? Key::Down : Key::Up;
    const double seconds = Presses([&] { mMachine.Press(key); });
    ToTheWindowsEdge(mScrollDown ? Key::Up : Key::Down);
    return seconds;
  }

  // Until a press scrolls the list rather than move the focus down the window.
  void ToTheWindowsEdge(Key key) {
    const auto focusedY = [] { return GetFocusList().GetFocused()->GetScreenY(); };
    for (;;) {
      const INT32 y = focusedY();
      mMachine.Press(key);
      if (focusedY() == y) return;
    }
  }

  // Each change hides the row below, or shows it again.
  double Hides() {
    if (mMachine.FocusedPrompt() != u"Switch") mMachine.GoTo(u"Switch");
    return Presses([this] { mMachine.Press((mShow = !mShow) ? u'+' : u'-'); });
  }

  // A few presses to a sample, each sample started at the same point of a second of the board's time: the board's
  // timers then fire alike in every sample, and one that took the clock's tick would differ by more than the form's
  // size does.
  double Presses(const std::function<void()>& press) {
    const host::Duration second = 1s;
    mMachine.Wait(second - mMachine.Firmware().Time.Now() % second);
    press();
    return SecondsFor([&] {
      for (int i = 0; i < 4; ++i) press();
    });
  }

  UINT16 mQuestions;
  FormSet mFormSet;
  std::deque<FormsDriver> mCards;
  Machine mMachine;
  bool mUp = false;
  bool mDown = false;
  bool mScrolling = false;
  bool mScrollDown = false;
  bool mShow = false;
};

ForkedSession::Sampler StartSession(UINT16 questions) {
  auto session = std::make_shared<Session>(questions);
  return [session](int step) { return session->Take(step); };
}

// The sizes take their samples in turns, each on a machine of its own in a process of its own.
TEST(Setup, GrowsNoFasterThanItsForms) {
  const PinnedToOneCore pinned;
  ForkedSession small([] { return StartSession(500); });
  ForkedSession medium([] { return StartSession(5000); });
  ForkedSession large([] { return StartSession(20000); });
  const auto step = [](ForkedSession& size, SessionStep its) { return [&size, its] { return size.Sample(its); }; };
  large.Sample(kOpen);
  const std::vector<double> open = MediansInTurns(5, {step(small, kOpen), step(medium, kOpen)});
  const std::vector<double> change =
      MediansInTurns(201, {step(small, kChange), step(medium, kChange), step(large, kChange)});
  const std::vector<double> move = MediansInTurns(201, {step(small, kMove), step(large, kMove)});
  const std::vector<double> scroll = MediansInTurns(201, {step(small, kScroll), step(large, kScroll)});
  const std::vector<double> hide = MediansInTurns(201, {step(small, kHide), step(large, kHide)});
  const std::vector<double> save = MediansInTurns(21, {step(small, kSave), step(medium, kSave)});
  std::printf("%-62s %8.2f\n", "changing a value, 20,000 questions / 500", change[2] / change[0]);
  ReportFigure("opening a form, 5,000 questions / 500", open[1] / open[0], 10);
  ReportFigure("changing a value, 5,000 questions / 500", change[1] / change[0], 1.5);
  ReportFigure("focus moved one row, 20,000 questions / 500", move[1] / move[0], 1.5);
  ReportFigure("a Down that scrolls the list, 20,000 questions / 500", scroll[1] / scroll[0], 1.5);
  ReportFigure("a change that hides or shows a row, 20,000 questions / 500", hide[1] / hide[0], 1.5);
  ReportFigure("saving, 5,000 questions / 500", save[1] / save[0], 10);
}

// The forms that the visible links of the open form lead to.
std::vector<SETUP_PAGE_RECORD*> LinksOnOpenForm() {
  std::vector<SETUP_PAGE_RECORD*> links;
  const UINTN open = gCurrentForm->Page->Index;
  PageNodeFind(gCurrentForm, [&links, open](const PAGE_ITEM_NODE& row) {
    const bool isLink = row.Class == ITEM_CLASS_QUESTION_ROW && row.Control && row.Control->IsRef();
    const bool followable = isLink && row.State == ITEM_STATE_NORMAL;
    SETUP_PAGE_RECORD* page = followable ? PageGetRecord(row.Control->DestinationPage) : nullptr;
    if (page && page->Parent == open) links.push_back(page);
    return false;
  });
  return links;
}

// Every row shown once, and the focus left on the first, where the next tour finds it.
void ReadToTheEnd(Machine& machine) {
  std::u16string last;
  for (int page = 0; page < 100 && machine.FocusedPrompt() != last; ++page) {
    last = machine.FocusedPrompt();
    machine.Press(Key::PageDown);
  }
  machine.Press(Key::Home);
}

// Each tab's form, then every form that a link leads to, as a person would open them.
void OpenEveryForm(Machine& machine) {
  std::vector<SETUP_PAGE_RECORD*> forms;
  for (UINTN index = 0; SETUP_PAGE_RECORD* page = PageGetRecord(index); ++index) {
    if (PageHasTab(*page)) forms.push_back(page);
  }
  for (size_t next = 0; next < forms.size(); ++next) {
    machine.Open(*forms[next]);
    ReadToTheEnd(machine);
    for (SETUP_PAGE_RECORD* linked : LinksOnOpenForm()) {
      if (std::ranges::count(forms, linked) == 0) forms.push_back(linked);
    }
  }
}

// Each pop-up that a row or the clock opens, left without a change.
void OpenEveryPopUp(Machine& machine) {
  machine.Click(u"Main");
  machine.Wait(1s);
  for (const CHAR16* row : {u"System Language", u"Administrator Password", u"User Password"}) {
    machine.Activate(row);
    machine.Press(Key::Esc);
  }
  machine.Activate(u"P2:VELK Vault 500GB");
  machine.Activate(u"Set User Password");
  machine.Press(Key::Esc, Key::Esc);
  // The clock shows the weekday of the tour's start. It keeps the focus, which a tab takes back to the forms.
  machine.Click(u"Monday");
  machine.Click(u"Cancel");
  machine.Click(u"Tools");
  machine.Wait(1s);
}

// Its folders and files, and the questions of loading and saving, each answered no.
void VisitOverclockProfiles(Machine& machine) {
  machine.Activate(u"Overclock Profile");
  machine.Click(u"Tuned");
  machine.Click(u"..");
  machine.Click(u"daily.CMO");
  machine.Click(u"No");
  for (const Key key : {Key::F2, Key::F2.With(EFI_RIGHT_CONTROL_PRESSED)}) machine.Press(key, Key::Esc);
  machine.Press(Key::Esc, Key::Enter);
}

// Both methods up to the point of no return, then its own way back to setup.
void VisitUpdateUtility(Machine& machine) {
  const auto leave = [&] {
    machine.Press(Key::Esc, Key::Enter);
    EXPECT_TRUE(SetupPageIsShown());
  };
  machine.Activate(u"SY Flash Utility");
  machine.Click(u"via Storage Devices(s)");
  machine.Click(u"Next");
  machine.Click(u"Tuned");
  machine.Click(u"..");
  machine.Click(u"VANTA-1003.CAP");
  machine.Click(u"Yes");
  machine.Click(u"No");
  leave();

  machine.Activate(u"SY Flash Utility");
  machine.Click(u"via Internet");
  machine.Click(u"Next");
  for (const CHAR16* type : {u"PPPoE", u"Fixed IP"}) {
    machine.Click(type);
    machine.Click(u"Next");
    machine.Click(u"Back");
  }
  machine.Click(u"Cancel");
  leave();
}

// Every form and pop-up: those of the rows, the clock, the function keys and the top and bottom bars, the update
// utility, the overclock profiles, easy mode and the fan page.
void Tour(Machine& machine) {
  // Each tour starts alike: the same point of a second, the same minute and the pointer in the same place. The board's
  // readings follow the clock, and a reading of another length, or a digit first drawn at some size, or a hover that
  // another place of the pointer brings, would show in the pool as it fills its caches.
  const host::Duration second = 1s;
  machine.Wait(second - machine.Firmware().Time.Now() % second);
  constexpr EFI_TIME kStart{2026, 6, 15, 10, 30};
  EXPECT_EQ(gRuntimeServices->SetTime(&kStart), EFI_SUCCESS);
  machine.MovePointer(1, 1);

  for (const CHAR16* tab : {u"Favorites", u"Tuning", u"Advanced", u"Monitor", u"Boot", u"Tools", u"Exit", u"Main"}) {
    machine.Click(tab);
  }
  OpenEveryForm(machine);
  for (const CHAR16* button : {u"English", u"Last Modified", u"Hot Keys"}) {
    machine.Click(button);
    machine.Press(Key::Esc);
  }
  // Its panel closes with a second click.
  machine.Click(u"Search on FAQ");
  machine.Click(u"Search on FAQ");
  OpenEveryPopUp(machine);
  VisitOverclockProfiles(machine);
  VisitUpdateUtility(machine);
  for (const Key key : {Key::F1, Key::F2, Key::F3, Key::F5, Key::F6, Key::F10, Key::F12}) machine.Press(key, Key::Esc);
  machine.Press(Key::F7, Key::F8, Key::Esc);
  machine.Click(u"Monday");
  machine.Click(u"Cancel");
  machine.Press(Key::F7);
  machine.Wait(10s);
}

TEST(Setup, KeepsItsMemory) {
  Machine machine;
  host::Disk& stick = machine.AttachUsbStick();
  stick.Put(u"\\daily.CMO", Blob(5000));
  stick.Put(u"\\Tuned\\quiet.CMO", Blob(5000));
  stick.Put(u"\\VANTA-1003.CAP", ReadBinaryFile(BuildPath("host/stick/VANTA-1003.CAP")));
  machine.EnterSetup();
  std::vector<double> blocks;
  for (int tour = 0; tour < 10; ++tour) {
    Tour(machine);
    blocks.push_back(machine.Pool().BlocksInUse());
  }
  ReportFigure("peak of the pool over a tour of every page, MiB", machine.Pool().PeakBytes() / 1048576.0, 48);
  ReportFigure("growth of the pool from the second tour to the tenth, blocks", blocks[9] - blocks[1], 0);
}

}  // namespace
