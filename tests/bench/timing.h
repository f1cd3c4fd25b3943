#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

// The best of several runs, which the load on the machine disturbs least.
inline double BestSeconds(int runs, const std::function<void()>& work) {
  auto best = std::chrono::duration<double>::max();
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min<decltype(best)>(best, std::chrono::steady_clock::now() - start);
  }
  return best.count();
}
