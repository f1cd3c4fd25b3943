#pragma once

#include "update/net/ppp/negotiation.h"

// The Link Control Protocol of a client, which authenticates itself when asked and never asks.
class LCP_SERVICE final : public Negotiation {
 public:
  explicit LCP_SERVICE(PppOutput& output);

  bool SendRequest() override;
  // PAP or CHAP, as the peer last asked.
  std::optional<PppProtocol> AuthChoice() const { return mAuthChoice; }

 private:
  bool AnswerRequest(const PppPacket& request, const PppOptions& options) override;
  void ReceiveNak(const PppPacket& nak, const PppOptions& options) override;
  void ReceiveReject(const PppOptions&) override;
  void ReceiveOther(const PppPacket& packet) override;

  void ChooseAuthentication(const PppOption& option, ByteWriter& naks);
  void CheckMagicNumber(const PppOption& option, ByteWriter& naks) const;
  void ReceiveCodeReject();
  void SendEchoReply(const PppPacket& request) const;

  UINT32 mMagicNumber;
  std::optional<PppProtocol> mAuthChoice;
};
