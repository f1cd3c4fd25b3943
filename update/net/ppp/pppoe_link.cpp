#include "update/net/ppp/pppoe_link.h"

#include "update/net/diagnostics.h"

using enum PPPOE_STATE;

namespace {

constexpr UINT8 kServiceName[] = {'B', 'I', 'O', 'S'};
constexpr UINT32 kMostResends = 5;

// The first value that is offered stands.
bool KeepOrMatch(std::vector<UINT8>& kept, Bytes offered) {
  if (kept.empty()) kept.assign(offered.begin(), offered.end());
  return SameBytes(kept, offered);
}

}  // namespace

PppoeLink::PppoeLink(EthernetPort& port, const MacAddress& ownAddress, const PPPOE_CONFIG& config)
    : mPort(port), mServer{ownAddress}, mPpp(config, [this](Bytes payload) {
        SendToConcentrator(PppoeCode::SessionData, mServer.SessionId, payload);
      }) {}

void PppoeLink::SendToConcentrator(PppoeCode code, UINT16 sessionId, Bytes payload) {
  const MacAddress& destination = code == PppoeCode::Padi ? kBroadcastMac : mServer.Concentrator;
  const UINT16 etherType = code == PppoeCode::SessionData ? kPppoeSession : kPppoeDiscovery;
  mPort.Send(PPPOE_FRAME{destination, mServer.Client, etherType, code, sessionId, payload}.Serialize());
}

void PppoeLink::SendDiscoveryRequest() {
  ByteWriter tags;
  PPPOE_AddTag(tags, PppoeTag::ServiceName, kServiceName);
  PPPOE_AddTag(tags, PppoeTag::HostUniq, BytesOf(++mHostUniq));
  if (mState == PADR_SENT && !mAcCookie.empty()) PPPOE_AddTag(tags, PppoeTag::AcCookie, mAcCookie);
  SendToConcentrator(mState == PADI_SENT ? PppoeCode::Padi : PppoeCode::Padr, 0, tags.View());
}

void PppoeLink::EnterStage(PPPOE_STATE stage) {
  mState = stage;
  mRetryCount = 0;
  SendDiscoveryRequest();
}

void PppoeLink::StartDiscovery() { EnterStage(PADI_SENT); }

void PppoeLink::Tick() {
  if (mState != PADI_SENT && mState != PADR_SENT) return;
  mRetryCount++ < kMostResends ? SendDiscoveryRequest() : FailDiscovery();
}

void PppoeLink::FailDiscovery() {
  mDiscoveryFailed = true;
  Terminate();
}

void PppoeLink::Terminate() {
  if (mState == SESSION) SendToConcentrator(PppoeCode::Padt, mServer.SessionId, {});
  mState = IDLE;
  mAcName.clear();
  mAcCookie.clear();
}

void PppoeLink::Receive(Bytes bytes) {
  // In the session stage every ether type arrives.
  if (!IsPppoeFrame(bytes)) return;
  const auto frame = PPPOE_FRAME::Parse(bytes);
  if (!frame) return ReportDebugMessage(u"Packet is Invalid");
  frame->EtherType == kPppoeDiscovery ? ReceiveDiscovery(*frame) : ReceiveSession(*frame);
}

bool PppoeLink::ReceiveDiscovery(const PPPOE_FRAME& frame) {
  const auto tags = PppoeTags::Parse(frame.Payload);
  if (!tags) return Refuse(u"Tags is Invalid");
  switch (frame.Code) {
    case PppoeCode::Pado: return ReceivePADO(frame, *tags);
    case PppoeCode::Pads: return ReceivePADS(frame, *tags);
    case PppoeCode::Padt: return ReceivePADT(frame);
    default: return Refuse(u"PPPOE Debug Message: unkown packet code 0x%x", frame.Code);
  }
}

bool PppoeLink::IsExpected(const PPPOE_FRAME& frame, PPPOE_STATE state) const {
  if (frame.Destination == kBroadcastMac) {
    return Refuse(u"%s Destion is broadcast address", frame.Code == PppoeCode::Padt ? u"PADT" : u"PADO");
  }
  if (mState != state) return Refuse(u"State Error: %d", mState);
  return state == PADI_SENT || frame.Source == mServer.Concentrator || Refuse(u"Packet not from expected server");
}

bool PppoeLink::AnswersOurRequest(const PppoeTags& tags) const {
  const auto echo = tags.Last(PppoeTag::HostUniq);
  if (!echo) return Refuse(u"HaveHostUniq = 0");
  if (echo->size() != sizeof(mHostUniq)) return Refuse(u"Host-Uniq tag has wrong length: %d", echo->size());
  if (!SameBytes(*echo, BytesOf(mHostUniq))) return Refuse(u"wrong Host-Uniq: 0x%x", ReadAt<UINT32>(*echo, 0));
  return !tags.HasError() || Refuse(u"ERROR Type");
}

bool PppoeLink::ReceivePADO(const PPPOE_FRAME& frame, const PppoeTags& tags) {
  if (frame.SessionId != 0) return Refuse(u"PADO with nonzero session id");
  if (!IsExpected(frame, PADI_SENT)) return false;
  mRetryCount = 0;
  if (!AnswersOurRequest(tags)) return false;
  const auto name = tags.Last(PppoeTag::AcName);
  if (!name) return Refuse(u"ACName == NULL");
  if (!tags.Has(PppoeTag::ServiceName, kServiceName)) return Refuse(u"CheckPassFlag = 0");
  if (!KeepOrMatch(mAcName, *name)) return Refuse(u"AC Name different with earlier record");
  if (!KeepOrMatch(mAcCookie, tags.Last(PppoeTag::AcCookie).value_or(Bytes{}))) {
    return Refuse(u"AC Cookie different with earlier record");
  }
  mServer.Concentrator = frame.Source;
  EnterStage(PADR_SENT);
  return true;
}

bool PppoeLink::ReceivePADS(const PPPOE_FRAME& frame, const PppoeTags& tags) {
  if (!IsExpected(frame, PADR_SENT)) return false;
  mRetryCount = 0;
  const auto service = tags.Last(PppoeTag::ServiceName);
  if (!AnswersOurRequest(tags) || !service) return false;
  if (!SameBytes(*service, kServiceName)) {
    SendToConcentrator(PppoeCode::Padt, mServer.SessionId, {});
    FailDiscovery();
    return false;
  }
  mServer.SessionId = frame.SessionId;
  mState = SESSION;
  // The session's end, a PADT, comes with the discovery type, and one instance can filter only one type.
  Ignore(Reported(mPort.Filter(kEveryEtherType), u"Mnp Configuration Data Fail = %r"));
  mPpp.Listen();
  return true;
}

bool PppoeLink::ReceivePADT(const PPPOE_FRAME& frame) {
  if (frame.SessionId == 0) return Refuse(u"PADT with 0 session id");
  if (!IsExpected(frame, SESSION) || frame.SessionId != mServer.SessionId) return false;
  mState = TERMINATED;
  mDiscoveryFailed = true;
  return true;
}

bool PppoeLink::ReceiveSession(const PPPOE_FRAME& frame) {
  if (frame.Code != PppoeCode::SessionData) return Refuse(u"Session stage packet with non-0 code");
  if (mState != SESSION || frame.SessionId != mServer.SessionId) return Refuse(u"Session id is no match");
  if (frame.Source != mServer.Concentrator) return Refuse(u"Packet not from expected server");
  if (frame.Destination != mServer.Client) return Refuse(u"Packet is not directly for us");
  mPpp.Receive(frame.Payload);
  return true;
}
