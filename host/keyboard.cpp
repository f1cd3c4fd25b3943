#include "host/keyboard.h"

#include "base/protocols.h"
#include "host/events.h"

namespace host {
namespace {

// The driver's loops look for a key once a pass, so this is also the length of a frame.
constexpr std::chrono::milliseconds kEmptyRead(20);

}  // namespace

Keyboard::Keyboard(EFI_HANDLE& console)
    : mSimple{Service<&Keyboard::ResetSimple>::Call, Service<&Keyboard::ReadSimple>::Call},
      mExtended{Service<&Keyboard::Reset>::Call, Service<&Keyboard::Read>::Call} {
  Ignore(gBootServices->CreateEvent(EVT_NOTIFY_WAIT, TPL_NOTIFY, Service<&Keyboard::SignalWhenReady>::Call, nullptr,
                                    &mSimple.WaitForKey));
  mExtended.WaitForKeyEx = mSimple.WaitForKey;
  Ignore(InstallProtocol(console, mSimple));
  Ignore(InstallProtocol(console, mExtended));
}

void Keyboard::SignalWhenReady(EFI_EVENT event, void*) {
  if (!mKeys.empty()) Ignore(gBootServices->SignalEvent(event));
}

EFI_STATUS Keyboard::Reset(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, BOOLEAN) {
  mKeys.clear();
  return EFI_SUCCESS;
}

EFI_STATUS Keyboard::Read(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL*, EFI_KEY_DATA* key) {
  // No time passes in the read that finds nothing behind a key, so that the key is acted on before the test goes on.
  if (mKeys.empty()) {
    if (!std::exchange(mJustRead, false)) Events::Get().Pass(kEmptyRead);
    return EFI_NOT_READY;
  }
  *key = mKeys.front();
  mKeys.pop_front();
  mJustRead = true;
  return EFI_SUCCESS;
}

EFI_STATUS Keyboard::ReadSimple(EFI_SIMPLE_TEXT_INPUT_PROTOCOL*, EFI_INPUT_KEY* key) {
  EFI_KEY_DATA data{};
  RETURN_IF_ERROR(Read(nullptr, &data));
  *key = data.Key;
  return EFI_SUCCESS;
}

}  // namespace host
