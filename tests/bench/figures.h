#pragma once

#include <gtest/gtest.h>

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

// While it lives, this process and the sessions forked from it take their turns on the core that it runs on now. That
// core stays at one speed, while on an idle machine each sample might wake a core that is still speeding up or slowing
// down. QEMU, started after it ends, has every core again.
class PinnedToOneCore {
 public:
  PinnedToOneCore() {
    EXPECT_EQ(sched_getaffinity(0, sizeof mBefore, &mBefore), 0);
    cpu_set_t core;
    CPU_ZERO(&core);
    CPU_SET(sched_getcpu(), &core);
    EXPECT_EQ(sched_setaffinity(0, sizeof core, &core), 0) << "pinned to one core";
  }
  PinnedToOneCore(const PinnedToOneCore&) = delete;
  PinnedToOneCore& operator=(const PinnedToOneCore&) = delete;
  ~PinnedToOneCore() { EXPECT_EQ(sched_setaffinity(0, sizeof mBefore, &mBefore), 0); }

 private:
  cpu_set_t mBefore{};
};

// The work's own processor time: the other engineers' builds on the machine take cores, not time from this thread.
inline double SecondsFor(const std::function<void()>& work) {
  const auto now = [] {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
  };
  const double start = now();
  work();
  return now() - start;
}

inline double Median(std::vector<double> samples) {
  std::ranges::sort(samples);
  return samples[samples.size() / 2];
}

// The work once untimed, so that the caches hold its data rather than the last work's, and then timed.
inline double WarmSecondsFor(const std::function<void()>& work) {
  work();
  return SecondsFor(work);
}

// Writes over a buffer twice the size of the cache that the cores share, which then holds none of the work's data.
inline void EmptyCaches() {
  static std::vector<unsigned char> buffer(
      std::max<size_t>(64 << 20, 2 * std::max(sysconf(_SC_LEVEL3_CACHE_SIZE), 0L)));
  std::memset(buffer.data(), buffer[0] + 1, buffer.size());
  asm volatile("" : : "r"(buffer.data()) : "memory");
}

// The work once untimed, and then timed with the caches emptied. A work that reads and writes several megabytes finds
// as much of them in the cache that the cores share as the machine's other processes leave it: warm, its samples
// differ by half from run to run of a busy machine, and cold, they agree.
inline double ColdSecondsFor(const std::function<void()>& work) {
  work();
  EmptyCaches();
  return SecondsFor(work);
}

// The medians of samples taken in turns. A figure divides one work's time by another's, and the machine's other load
// and its clock's speed change from second to second: taken in turns, both works see the same.
inline std::vector<double> MediansInTurns(int rounds, std::initializer_list<std::function<double()>> samplers) {
  std::vector<std::vector<double>> samples(samplers.size());
  for (int round = 0; round < rounds; ++round) {
    auto sampler = samplers.begin();
    for (std::vector<double>& its : samples) its.push_back((*sampler++)());
  }
  std::vector<double> medians(samples.size());
  std::ranges::transform(samples, medians.begin(), Median);
  return medians;
}

// Prints one row of the table.
inline void ReportFigure(const char* name, double figure, double limit) {
  std::printf("%-62s %8.3f  limit %5.2f%s\n", name, figure, limit, figure > limit ? "  OVER" : "");
  EXPECT_LE(figure, limit) << name;
}
