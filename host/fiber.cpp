/*
 * Runs a function on its own stack and switches between it and the caller with ucontext. Resume
 * enters the body and Yield returns to the caller, each telling the address sanitizer, if linked,
 * which stack comes next.
 */
#include "host/fiber.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#pragma weak __sanitizer_start_switch_fiber
#pragma weak __sanitizer_finish_switch_fiber

namespace host {
namespace {

constexpr size_t kStackSize = 2 << 20;

// Hands the object to Enter, since makecontext passes only int arguments portably.
Fiber* gStarting;

// swapcontext itself would have the sanitizer warn, and forget the guards of the whole stack.
[[gnu::noinline]] void Switch(ucontext_t& from, const ucontext_t& to, const void* stack, size_t size) {
  // getcontext returns a second time when this context is resumed. The flag tells the two apart,
  // and volatile keeps it in memory, where the restored registers cannot undo it.
  volatile bool left = false;
  if (__sanitizer_start_switch_fiber != nullptr) __sanitizer_start_switch_fiber(nullptr, stack, size);
  getcontext(&from);
  if (left) return;
  left = true;
  setcontext(&to);
}

void Arrive(const void** previousStack, size_t* previousSize) {
  if (__sanitizer_finish_switch_fiber != nullptr) __sanitizer_finish_switch_fiber(nullptr, previousStack, previousSize);
}

}  // namespace

Fiber::Fiber(std::function<void()> body)
    : mBody(std::move(body)),
      mStack(mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {
  getcontext(&mInside);
  mInside.uc_stack = {.ss_sp = mStack, .ss_size = kStackSize};
  makecontext(&mInside, Enter, 0);
}

Fiber::~Fiber() {
  // An abandoned body leaves poisoned frames behind, which would taint later mappings at this
  // address.
  ASAN_UNPOISON_MEMORY_REGION(mStack, kStackSize);
  munmap(mStack, kStackSize);
}

void Fiber::Enter() {
  Fiber& fiber = *gStarting;
  Arrive(&fiber.mOutsideStack, &fiber.mOutsideStackSize);
  fiber.mBody();
  fiber.mEnded = true;
  // Enter must not return: with no uc_link, that would end the thread.
  fiber.Yield();
}

void Fiber::Resume() {
  gStarting = this;
  mRunning = true;
  Switch(mOutside, mInside, mStack, kStackSize);
  Arrive(nullptr, nullptr);
  mRunning = false;
}

void Fiber::Yield() {
  Switch(mInside, mOutside, mOutsideStack, mOutsideStackSize);
  Arrive(&mOutsideStack, &mOutsideStackSize);
}

}  // namespace host
