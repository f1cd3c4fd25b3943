#pragma once

#include <cstdio>
#include <cstdlib>

#include "platform/uefi/types.h"

namespace host {

// Ends the test over a misuse that real firmware would punish later, or not at all.
inline void Require(bool condition, const char* rule) {
  if (condition) return;
  std::fprintf(stderr, "firmware rule broken: %s\n", rule);
  std::abort();
}

// Base of a class that serves UEFI calls, which carry no pointer to it: one exists at a time.
template <typename Self>
class Single {
 public:
  Single(const Single&) = delete;
  static Self& Get() { return static_cast<Self&>(*sCurrent); }
  static bool Exists() { return sCurrent != nullptr; }

 protected:
  Single() {
    Require(sCurrent == nullptr, "there is one machine at a time");
    sCurrent = this;
  }
  ~Single() { sCurrent = nullptr; }

 private:
  static inline Single* sCurrent;
};

// Service<&Class::Method>::Call is that method of the single instance, as a UEFI function.
template <auto Method>
struct Service;

template <typename Class, typename Result, typename... Arguments, Result (Class::*Method)(Arguments...)>
struct Service<Method> {
  static Result EFIAPI Call(Arguments... arguments) { return (Class::Get().*Method)(arguments...); }
};

// Member<&Class::Method, Protocol>::Call is that method of the object, derived from Protocol, that it is called on.
template <auto Method, typename Protocol>
struct Member;

template <typename Protocol, typename Class, typename Result, typename... Arguments,
          Result (Class::*Method)(Arguments...)>
struct Member<Method, Protocol> {
  static Result EFIAPI Call(Protocol* self, Arguments... arguments) {
    return (static_cast<Class*>(self)->*Method)(arguments...);
  }
};

// Makes chosen calls of one kind fail.
class Fault {
 public:
  // Lets `skipped` calls pass, then fails `count` of them.
  void Arm(EFI_STATUS status, UINTN skipped = 0, UINTN count = ~UINTN{0}) { *this = Fault(status, skipped, count); }
  void Clear() { *this = {}; }
  bool Struck() const { return mStruck; }

  EFI_STATUS Next() {
    if (mCount == 0) return EFI_SUCCESS;
    if (mSkipped != 0) return --mSkipped, EFI_SUCCESS;
    --mCount;
    mStruck = true;
    return mStatus;
  }

  Fault() = default;

 private:
  Fault(EFI_STATUS status, UINTN skipped, UINTN count) : mStatus(status), mSkipped(skipped), mCount(count) {}

  EFI_STATUS mStatus = EFI_SUCCESS;
  UINTN mSkipped = 0;
  UINTN mCount = 0;
  bool mStruck = false;
};

}  // namespace host
