#pragma once

#include <sys/types.h>

#include <functional>

// A session in a process of its own, which takes one sample whenever the parent asks. Sessions that cannot share a
// process, as two machines cannot, so take their samples in turns.
class ForkedSession {
 public:
  // What takes the sample that a request names, and gives its seconds.
  using Sampler = std::function<double(int request)>;

  // `start` runs in the child.
  explicit ForkedSession(const std::function<Sampler()>& start);
  ForkedSession(const ForkedSession&) = delete;
  ForkedSession& operator=(const ForkedSession&) = delete;
  ~ForkedSession();

  // NaN when the child failed, which it has then reported.
  double Sample(int request);

 private:
  pid_t mChild = -1;
  int mRequests = -1;
  int mSamples = -1;
};
