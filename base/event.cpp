#include "base/event.h"

Event::State::~State() {
  if (Handle != nullptr) Ignore(gBootServices->CloseEvent(Handle));
}

void EFIAPI Event::Notify(EFI_EVENT, void* state) {
  // A copy, because the handler may close the event that owns it.
  const Handler handler = static_cast<State*>(state)->OnSignal;
  handler();
}

EFI_STATUS Event::CloseOnError(EFI_STATUS status) {
  if (EFI_ERROR(status)) Close();
  return status;
}

EFI_STATUS Event::Open(UINT32 type, Handler handler, EFI_TPL level, const EFI_GUID* group) {
  const EFI_EVENT_NOTIFY notify = handler ? Notify : nullptr;
  if (handler) type |= EVT_NOTIFY_SIGNAL;
  mState = std::make_unique<State>();
  mState->OnSignal = std::move(handler);
  State* state = mState.get();
  return CloseOnError(group != nullptr ? gBootServices->CreateEventEx(type, level, notify, state, group, &state->Handle)
                                       : gBootServices->CreateEvent(type, level, notify, state, &state->Handle));
}

EFI_STATUS Event::StartTimer(EFI_TIMER_DELAY kind, UINT64 period, Handler handler, EFI_TPL level) {
  RETURN_IF_ERROR(Open(EVT_TIMER, std::move(handler), level));
  return CloseOnError(gBootServices->SetTimer(Get(), kind, period));
}

EFI_STATUS Event::WatchProtocol(const EFI_GUID& protocol, Handler handler) {
  RETURN_IF_ERROR(Create(std::move(handler)));
  return CloseOnError(gBootServices->RegisterProtocolNotify(&protocol, Get(), &mState->Registration));
}

EFI_STATUS Event::JoinGroup(const EFI_GUID& group, Handler handler) {
  return Open(0, std::move(handler), TPL_CALLBACK, &group);
}

EFI_STATUS Event::Create(Handler handler, EFI_TPL level) { return Open(0, std::move(handler), level); }

void Event::Signal() const {
  if (mState) Ignore(gBootServices->SignalEvent(Get()));
}

bool Event::Fired() const { return mState && gBootServices->CheckEvent(Get()) == EFI_SUCCESS; }

EFI_HANDLE Event::NextArrival() const {
  EFI_HANDLE handle = nullptr;
  UINTN size = sizeof(handle);
  if (!mState ||
      EFI_ERROR(gBootServices->LocateHandle(ByRegisterNotify, nullptr, mState->Registration, &size, &handle))) {
    return nullptr;
  }
  return handle;
}

void SignalEventGroup(const EFI_GUID& group) {
  Event member;
  if (!EFI_ERROR(member.JoinGroup(group, [] {}))) member.Signal();
}

EFI_TPL DropToApplicationTpl() {
  const EFI_TPL previous = gBootServices->RaiseTPL(TPL_HIGH_LEVEL);
  gBootServices->RestoreTPL(TPL_APPLICATION);
  return previous;
}
