// A focus move draws again only the rows that it changes and the help line.
#include <gtest/gtest.h>

#include "base/text.h"
#include "gui/toolkit/render_manager.h"
#include "tests/support/forms_driver.h"
#include "tests/support/machine.h"

namespace {

using namespace tools;

// What drawing every view anew shows, in place of what the moves left.
host::Picture RepaintEverything(Machine& machine) {
  bool done = false;
  machine.Start([&done] {
    CRenderManager& manager = GetRenderManager();
    manager.GetScreenView()->ReleaseSurfaces();
    manager.AddDirtyRect(manager.GetScreenRect());
    manager.RequestRenderPass();
    manager.UpdateScreen();
    done = true;
  });
  EXPECT_TRUE(done);
  return machine.Screenshot();
}

// The hardware monitor's readings follow the clock, which runs on while the screen is drawn again.
host::Picture WithoutReadings(host::Picture picture) {
  constexpr UINT32 kMonitorLeft = 840;
  for (UINT32 y = 0; y < picture.Height; ++y) {
    const auto row = picture.Pixels.begin() + y * picture.Width;
    std::fill(row + kMonitorLeft, row + picture.Width, 0);
  }
  return picture;
}

TEST(FocusMoves, LeaveTheScreenAsARepaintOfEverythingWould) {
  Items rows;
  for (UINT16 row = 0; row < kTestStore.Size; ++row) {
    const std::u16string number = Widen(std::to_string(row));
    rows.push_back(Numeric(u"Row " + number, kTestStore.At(row, 1), 0, 9).Help(u"What row " + number + u" holds"));
  }
  FormsDriver card;
  Machine machine;
  card.Publish(TestFormSet({Form(1, u"Add-in Card", std::move(rows))}));
  machine.EnterSetup();
  machine.GoTo(u"Driver Health");
  machine.Activate(u"Add-in Card");

  // Down past the window's end, which scrolls, to the last row, and back up.
  std::vector<Key> keys(24, Key::Down);
  keys.insert(keys.end(), {Key::End, Key::Down, Key::Up, Key::Up, Key::PageUp, Key::Up});
  for (size_t move = 0; move < keys.size(); ++move) {
    machine.Press(keys[move]);
    machine.Wait(1s);
    const std::u16string row = machine.FocusedPrompt();
    ASSERT_TRUE(machine.Shows(u"What row " + row.substr(4) + u" holds")) << Narrow(row);
    const host::Picture moved = machine.Screenshot();
    ASSERT_TRUE(WithoutReadings(moved) == WithoutReadings(RepaintEverything(machine)))
        << "after move " << move << " to " << Narrow(row);
  }
  EXPECT_FALSE(machine.Shows(u"Row 0")) << "the list has scrolled";
}

}  // namespace
