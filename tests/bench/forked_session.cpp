#include "tests/bench/forked_session.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>

namespace {

// Each child holds the pipes of the sessions forked before it, so a closed pipe would not end them: this request does.
constexpr int kStop = -1;

[[noreturn]] void Serve(const std::function<ForkedSession::Sampler()>& start, int requests, int samples) {
  const ForkedSession::Sampler sample = start();
  for (int request = 0; read(requests, &request, sizeof request) == sizeof request && request != kStop;) {
    double seconds = sample(request);
    if (testing::Test::HasFailure()) seconds = NAN;
    if (write(samples, &seconds, sizeof seconds) != sizeof seconds) break;
  }
  std::fflush(stdout);
  _exit(0);
}

}  // namespace

ForkedSession::ForkedSession(const std::function<Sampler()>& start) {
  int requests[2];
  int samples[2];
  if (pipe(requests) != 0 || pipe(samples) != 0) {
    ADD_FAILURE() << "no pipes for a forked session";
    return;
  }
  // A child that died would otherwise take the parent with it at the next request.
  signal(SIGPIPE, SIG_IGN);
  std::fflush(stdout);
  mChild = fork();
  if (mChild == 0) {
    close(requests[1]);
    close(samples[0]);
    Serve(start, requests[0], samples[1]);
  }
  close(requests[0]);
  close(samples[1]);
  mRequests = requests[1];
  mSamples = samples[0];
  EXPECT_GT(mChild, 0) << "a forked session";
}

ForkedSession::~ForkedSession() {
  if (mChild <= 0) return;
  if (write(mRequests, &kStop, sizeof kStop) != sizeof kStop) ADD_FAILURE() << "a forked session ended early";
  close(mRequests);
  close(mSamples);
  int status = 0;
  waitpid(mChild, &status, 0);
}

double ForkedSession::Sample(int request) {
  double seconds = NAN;
  const bool answered = mChild > 0 && write(mRequests, &request, sizeof request) == sizeof request &&
                        read(mSamples, &seconds, sizeof seconds) == sizeof seconds;
  EXPECT_TRUE(answered && !std::isnan(seconds)) << "a forked session's sample";
  return answered ? seconds : NAN;
}
