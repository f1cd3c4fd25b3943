#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

inline double SecondsFor(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
