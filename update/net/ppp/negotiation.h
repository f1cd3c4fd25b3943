#pragma once

#include "update/net/ppp/ppp_packet.h"

enum class PPP_STATE { Initial, Starting, Stopped, Stopping, ReqSent, AckRcvd, AckSent, Opened };

enum PppControlCode : UINT8 {
  kConfigureRequest = 1,
  kConfigureAck,
  kConfigureNak,
  kConfigureReject,
  kTerminateRequest,
  kTerminateAck,
  kCodeReject,
  kProtocolReject,
  kEchoRequest,
  kEchoReply,
  kDiscardRequest,
};

// The option-negotiation automaton that LCP and IPCP share. It has no restart timer: it sends only in answer to a
// packet.
class Negotiation {
 public:
  Negotiation(const Negotiation&) = delete;

  void Receive(const PppPacket& packet);
  // False when the time for this protocol's requests has passed.
  virtual bool SendRequest() = 0;

  // Nothing leads out of these states.
  bool Ended() const { return State == PPP_STATE::Starting || State == PPP_STATE::Stopped; }

  PPP_STATE State = PPP_STATE::Initial;

 protected:
  Negotiation(PppProtocol protocol, PppOutput& output) : mOutput(output), mProtocol(protocol) {}
  ~Negotiation() = default;

  // Answers the peer's Configure-Request, and tells whether with an Ack.
  virtual bool AnswerRequest(const PppPacket& request, const PppOptions& options) = 0;
  virtual void ReceiveNak(const PppPacket& nak, const PppOptions& options) = 0;
  virtual void ReceiveReject(const PppOptions& options) = 0;
  // A code above the Terminate-Ack's, or 0.
  virtual void ReceiveOther(const PppPacket& packet) { RejectCode(packet); }
  virtual void End(PPP_STATE state) { State = state; }

  void Answer(const PppPacket& packet, UINT8 code, Bytes data) const;
  // Sends the objections under that code, or an Ack when there are none; true for the Ack.
  bool AckUnless(const PppPacket& request, UINT8 code, const ByteWriter& objections) const;
  void RejectCode(const PppPacket& packet) const;
  // A new request voids the Ack of the one before.
  void Renegotiate();
  void Terminate();

  PppOutput& mOutput;

 private:
  void ReceiveConfigure(const PppPacket& packet, const PppOptions& options);
  void ReceiveRequest(const PppPacket& request, const PppOptions& options);
  void ReceiveAck();
  void ReceiveTerminateRequest(const PppPacket& request);
  void ReceiveTerminateAck();

  PppProtocol mProtocol;
};
