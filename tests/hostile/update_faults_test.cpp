/*
 * Runs the update utility from a stick and from the network while reads, writes or allocations
 * fail. A test walks to the point where only questions remain, GoThrough answers them until the
 * update ends, and a judge compares the chip, the stick and the message shown. Sweep then restarts
 * the machine, because a failed update must still leave one that starts.
 */
#include "engine/core/variables/board_setup.h"
#include "tests/hostile/fault_sweep.h"
#include "tests/support/network.h"
#include "tests/support/update_test.h"
#include "tests/support/used_board.h"

namespace {

struct UpdateFaults : UpdateTest {
  UpdateFaults() { InstallSystems(machine); }

  bool ShowsOneOf(std::initializer_list<EFI_STRING_ID> texts) {
    return std::ranges::any_of(texts, [this](EFI_STRING_ID text) { return machine.Shows(text); });
  }

  bool ShowsFailure() {
    return ShowsOneOf({kStrUpdateReadFailed, kStrUpdateNotUefi, kStrUpdateNotProper, kStrUpdateFlashFailed,
                       kStrNetConnectionFailed, kStrNetNotFound, kStrNetEnableFailed});
  }

  // Says yes to every question.
  void GoThrough() {
    // The two minutes are counted on the machine's own clock, which the waits and key presses in
    // the loop have to move on.
    for (const auto end = machine.Firmware().Time.Now() + 2min; machine.Firmware().Time.Now() < end;) {
      // A reset, a failure message and a success message are the three ways to an end. Failing to
      // reach one is itself a failure, even if the chip is intact.
      if (machine.Resets() != 0 || ShowsFailure() || machine.Shows(kStrUpdateSucceeded)) return;
      const bool asks =
          ShowsOneOf({kStrUpdateAskRead, kStrUpdateAskFlash, kStrNetLatestFile, kStrNetAskType, kStrNetAskEnable});
      asks ? machine.Press(Key::Enter) : machine.Wait(500ms);
    }
    ADD_FAILURE() << "the update came to no end";
  }

  void ExpectWholeImageOrReport() {
    // Success needs the whole capsule in the chip. Without it there must be a failure message and
    // a chip that nothing was written to.
    EXPECT_TRUE(machine.Shows(kStrUpdateSucceeded) ? ChipHolds(capsule) : ShowsFailure() && ChipIsUntouched());
    // A missing file passes, since value_or puts the capsule in its place, but a partly written
    // one does not.
    EXPECT_EQ(stick.Get(u"NEW.CAP").value_or(capsule), capsule);
    EXPECT_EQ(stick.OpenFiles(), 0U);
  }

  void Sweep(host::Fault& fault, EFI_STATUS status, Failing failing, const std::function<void()>& judge) {
    SweepFault(
        fault, status, failing, [this] { GoThrough(); },
        [&] {
          judge();
          machine.Restart();
          // Either a system starts or the utility opens again and asks for the method.
          EXPECT_TRUE(machine.WaitUntil([this] { return SystemRuns() || machine.Shows(kStrUpdateAskMethod); }));
        });
  }

  void Sweep(host::Fault& fault, EFI_STATUS status, Failing failing = Failing::Once) {
    Sweep(fault, status, failing, [this] { ExpectWholeImageOrReport(); });
  }

  void ChooseInternet() {
    machine.Click(u"via Internet");
    machine.Press(Key::Enter);
  }
};

TEST_F(UpdateFaults, FromAStick) {
  stick.Put(u"NEW.CAP", capsule);
  BootIntoUtility();
  machine.Press(Key::Enter, Key::Enter);
  machine.Click(u"NEW.CAP");
  Sweep(stick.Reads, EFI_DEVICE_ERROR);
  Sweep(machine.Pool().Allocations(), EFI_OUT_OF_RESOURCES);
}

TEST_F(UpdateFaults, FromTheInternet) {
  Network network;
  OfferUpdate(network, MakeZip("NEW.CAP", capsule));
  network.AddCard(true);
  BootIntoUtility();
  ChooseInternet();
  Sweep(stick.Writes, EFI_DEVICE_ERROR);
  Sweep(stick.Writes, EFI_DEVICE_ERROR, Failing::ForGood);
  Sweep(machine.Pool().Allocations(), EFI_OUT_OF_RESOURCES);
}

TEST_F(UpdateFaults, SwitchingTheNetworkOn) {
  BootIntoUtility();
  auto stack = *machine.Variables().Find(u"NetworkStackVar");
  // With the stack off, the utility has to ask before it goes on, and its answer leads to the
  // variable writes that are struck.
  stack.Data[0] = false;
  machine.Variables().Set(stack.Name, stack.Guid, stack.Data, stack.Attributes);
  const Blob setup = machine.Variables().Data(kBoardSetupName);
  ChooseInternet();
  Sweep(machine.Variables().Writes(), EFI_OUT_OF_RESOURCES, Failing::Once, [&] {
    // Switching on takes two writes, the stack's setting and the request to come back to the
    // utility. One without the other does not count as done.
    const bool done =
        machine.Variables().Data(stack.Name).at(0) && machine.Variables().Data(kUpdateRequestName) == Blob{1};
    // As a number, done is 1 or 0: one reset after both writes, and none if either is lacking.
    EXPECT_EQ(machine.Resets(), done);
    EXPECT_TRUE(done || machine.Shows(kStrNetEnableFailed));
    EXPECT_EQ(machine.Variables().Data(kBoardSetupName), setup);
  });
}

}  // namespace
