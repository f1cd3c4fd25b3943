#pragma once

#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <functional>
#include <vector>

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

inline double MedianSeconds(int runs, const std::function<void()>& work) {
  std::vector<double> samples;
  while (runs-- != 0) samples.push_back(SecondsFor(work));
  return Median(samples);
}

// Prints one row of the table.
inline void ReportFigure(const char* name, double figure, double limit) {
  std::printf("%-62s %8.2f  limit %5.2f%s\n", name, figure, limit, figure > limit ? "  OVER" : "");
  EXPECT_LE(figure, limit) << name;
}
