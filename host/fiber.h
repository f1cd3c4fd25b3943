#pragma once

#include <ucontext.h>

#include <functional>

namespace host {

// A stack of its own for the machine, so that a test can leave it in the middle of a loop and come back.
class Fiber {
 public:
  explicit Fiber(std::function<void()> body);
  Fiber(const Fiber&) = delete;
  // A body that has not ended is abandoned, as by a power cut.
  ~Fiber();

  // From outside: runs the body until it yields or ends.
  void Resume();
  // From inside.
  void Yield();

  bool Running() const { return mRunning; }
  bool Ended() const { return mEnded; }

 private:
  static void Enter();

  std::function<void()> mBody;
  void* mStack;
  ucontext_t mInside{};
  ucontext_t mOutside{};
  const void* mOutsideStack = nullptr;
  size_t mOutsideStackSize = 0;
  bool mRunning = false;
  bool mEnded = false;
};

}  // namespace host
