#include "update/net/ppp/negotiation.h"

using enum PPP_STATE;

void Negotiation::Receive(const PppPacket& packet) {
  if (State == Initial || Ended()) return;
  if (packet.Code == kTerminateRequest) return ReceiveTerminateRequest(packet);
  if (packet.Code == kTerminateAck) return ReceiveTerminateAck();
  if (packet.Code < kConfigureRequest || packet.Code > kConfigureReject) return ReceiveOther(packet);
  if (const auto options = ParseOptions(packet.Data)) ReceiveConfigure(packet, *options);
}

void Negotiation::ReceiveConfigure(const PppPacket& packet, const PppOptions& options) {
  if (packet.Code == kConfigureReject) return ReceiveReject(options);
  if (State == Stopping) return;
  if (packet.Code == kConfigureRequest) return ReceiveRequest(packet, options);
  if (packet.Code == kConfigureNak) return ReceiveNak(packet, options);
  ReceiveAck();
}

void Negotiation::ReceiveRequest(const PppPacket& request, const PppOptions& options) {
  if (State == Opened && !SendRequest()) return;
  if (AnswerRequest(request, options)) {
    State = State == AckRcvd ? Opened : AckSent;
  } else if (State != AckRcvd) {
    State = ReqSent;
  }
}

void Negotiation::ReceiveAck() {
  if (State != ReqSent && State != AckSent) return Renegotiate();
  State = State == ReqSent ? AckRcvd : Opened;
}

void Negotiation::ReceiveTerminateRequest(const PppPacket& request) {
  Answer(request, kTerminateAck, request.Data);
  if (State == Stopping) return End(Starting);
  State = State == Opened ? Stopping : ReqSent;
}

void Negotiation::ReceiveTerminateAck() {
  if (State == Stopping) return End(Stopped);
  if (State == Opened) return Renegotiate();
  if (State == AckRcvd) State = ReqSent;
}

void Negotiation::Answer(const PppPacket& packet, UINT8 code, Bytes data) const {
  mOutput.Send(mProtocol, code, packet.Identifier, data);
}

bool Negotiation::AckUnless(const PppPacket& request, UINT8 code, const ByteWriter& objections) const {
  const bool acceptable = objections.Size() == 0;
  acceptable ? Answer(request, kConfigureAck, request.Data) : Answer(request, code, objections.View());
  return acceptable;
}

void Negotiation::RejectCode(const PppPacket& packet) const {
  mOutput.Quote(mProtocol, kCodeReject, packet.Identifier, packet.Whole);
}

void Negotiation::Renegotiate() {
  const bool sent = SendRequest();
  if (State == AckRcvd || (State == Opened && sent)) State = ReqSent;
}

void Negotiation::Terminate() {
  mOutput.Request(mOutput.SendProtocol, kTerminateRequest, {}, mOutput.RequestLength);
  State = Stopping;
}
