/*
 * Strikes one call after another on a road by sparing one more in each trial, until a trial ends
 * without the fault having struck or five failures stand. A trial runs in a forked child, whose
 * exit code is all that SweepFault learns of it, so failures that judge records there become one
 * failure here.
 */
#include "tests/hostile/fault_sweep.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A sanitizer's report ends the process with 1.
enum Verdict { kSound = 0, kUnsound = 1, kSoundAndNotStruck = 2 };

int InOwnProcess(const std::function<Verdict()>& trial) {
  // Otherwise the child would inherit buffered output and print it a second time.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const Verdict verdict = trial();
    std::fflush(nullptr);
    _exit(verdict);
  }
  int status = 0;
  // A failed fork and a child killed by a signal count as unsound too.
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : kUnsound;
}

int Failures() { return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

}  // namespace

void SweepFault(host::Fault& fault, EFI_STATUS status, Failing failing, const std::function<void()>& road,
                const std::function<void()>& judge) {
  constexpr int kEnoughFailures = 5;
  for (UINTN spared = 0; Failures() < kEnoughFailures; ++spared) {
    SCOPED_TRACE("call " + std::to_string(spared) + (failing == Failing::Once ? " fails" : " and all after it fail"));
    const int verdict = InOwnProcess([&] {
      const int earlier = Failures();
      fault.Arm(status, spared, failing == Failing::Once ? 1 : ~UINTN{0});
      road();
      const bool struck = fault.Struck();
      fault.Clear();
      judge();
      // A new failure comes first, or a trial that was not struck would end the sweep and hide it.
      return Failures() != earlier ? kUnsound : struck ? kSound : kSoundAndNotStruck;
    });
    if (verdict == kSoundAndNotStruck) {
      std::printf("%zu calls failed in turn\n", spared);
      EXPECT_GT(spared, 0U) << "the road makes no such call";
      return;
    }
    EXPECT_EQ(verdict, kSound);
  }
}
