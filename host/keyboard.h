/*
 * Serves one queue of keys through both the simple and the extended text input protocol. Queue
 * adds at the back and Read takes from the front; ReadSimple and ResetSimple go through their
 * extended counterparts, so both protocols share the queue and its timing.
 */
#pragma once

#include <deque>

#include "host/service.h"
#include "platform/uefi/console.h"

namespace host {

class Keyboard : public Single<Keyboard> {
 public:
  explicit Keyboard(EFI_HANDLE& console);

  void Queue(const EFI_KEY_DATA& key) { mKeys.push_back(key); }
  bool Idle() const { return mKeys.empty(); }

  EFI_SIMPLE_TEXT_INPUT_PROTOCOL& Simple() { return mSimple; }

 private:
  EFI_STATUS ResetSimple(EFI_SIMPLE_TEXT_INPUT_PROTOCOL*, BOOLEAN) { return Reset(nullptr, false); }
  EFI_STATUS ReadSimple(EFI_SIMPLE_TEXT_INPUT_PROTOCOL*, EFI_INPUT_KEY* key);
  EFI_STATUS Reset(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, BOOLEAN);
  EFI_STATUS Read(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, EFI_KEY_DATA* key);
  void SignalWhenReady(EFI_EVENT event, void*);

  EFI_SIMPLE_TEXT_INPUT_PROTOCOL mSimple;
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL mExtended;
  std::deque<EFI_KEY_DATA> mKeys;
  // Set when a key is handed out. The next empty read clears it and passes no time; the one after
  // that does.
  bool mJustRead = false;
};

}  // namespace host
