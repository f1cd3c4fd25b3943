#include "update/net/ppp/ppp_link.h"

#include "update/net/ppp/md5.h"

using enum PPP_STATE;

namespace {

enum PapCode : UINT8 { kAuthenticateRequest = 1, kAuthenticateAck, kAuthenticateNak };
enum ChapCode : UINT8 { kChallenge = 1, kResponse, kSuccess, kFailure };

// IPv4's protocol field, compressed to one byte.
constexpr UINT8 kShortIpv4 = 0x21;

}  // namespace

PPP_CONTEXT::PPP_CONTEXT(const PPPOE_CONFIG& config, PppOutput::Sink sink)
    : mName(config.Login_Name), mPassword(config.Login_Password), mOutput(std::move(sink)) {}

void PPP_CONTEXT::Start() {
  mStage = Stage::Lcp;
  mLcp.SendRequest();
  Advance();
}

void PPP_CONTEXT::Receive(Bytes payload) {
  ByteReader reader(payload);
  const PppProtocol protocol{reader.BigEndian16()};
  // IP is the platform's to carry.
  if (reader.Overran() || payload[0] == kShortIpv4 || protocol == PppProtocol::Ipv4) return;
  Dispatch(protocol, reader.Rest());
  Advance();
}

void PPP_CONTEXT::Dispatch(PppProtocol protocol, Bytes bytes) {
  const std::optional<PppPacket> packet = PppPacket::Parse(bytes);
  switch (protocol) {
    case PppProtocol::Lcp:
      if (packet) mLcp.Receive(*packet);
      break;
    case PppProtocol::Ipcp:
      if (packet) mIpcp.Receive(*packet);
      break;
    case PppProtocol::Pap:
      if (packet) ReceivePap(*packet);
      break;
    case PppProtocol::Chap:
      if (packet) ReceiveChap(*packet);
      break;
    default: RejectProtocol(protocol, bytes);
  }
}

// The packet is taken for a control packet, as far as it is one.
void PPP_CONTEXT::RejectProtocol(PppProtocol protocol, Bytes bytes) const {
  ByteReader header(bytes);
  header.Skip(1);
  const UINT8 identifier = header.Byte();
  const UINTN length = std::min<UINTN>(header.BigEndian16(), bytes.size());
  mOutput.Quote(PppProtocol::Lcp, kProtocolReject, identifier,
                ByteWriter().BigEndian16(static_cast<UINT16>(protocol)).Append(bytes.first(length)).View());
}

// A verdict that is repeated, as after a later challenge, must not set IPCP back.
void PPP_CONTEXT::AdmitIpcp(PPP_STATE state) {
  if (mIpcp.State == Initial) mIpcp.State = state;
}

void PPP_CONTEXT::SendPapRequest() const {
  SecretByteWriter login;
  for (const Bytes field : {mName.View(), mPassword.View()}) login.Byte(field.size()).Append(field);
  mOutput.Request(PppProtocol::Pap, kAuthenticateRequest, login.View());
}

void PPP_CONTEXT::ReceivePap(const PppPacket& packet) {
  if (packet.Code == kAuthenticateAck) AdmitIpcp(ReqSent);
  if (packet.Code == kAuthenticateNak) mRefusedBy = PppProtocol::Pap;
}

void PPP_CONTEXT::SendChapResponse(const PppPacket& challenge) const {
  ByteReader reader(challenge.Data);
  const Bytes value = reader.Bytes(reader.Byte());
  if (reader.Overran()) return;
  const auto digest = Md5({BytesOf(challenge.Identifier), mPassword.View(), value});
  mOutput.Send(PppProtocol::Chap, kResponse, challenge.Identifier,
               ByteWriter().Byte(digest.size()).Append(digest).Append(mName.View()).View());
}

void PPP_CONTEXT::ReceiveChap(const PppPacket& packet) {
  if (mLcp.State != Opened) return;
  if (packet.Code == kChallenge) SendChapResponse(packet);
  if (packet.Code == kSuccess) AdmitIpcp(AckRcvd);
  if (packet.Code == kFailure) mRefusedBy = PppProtocol::Chap;
}

void PPP_CONTEXT::Advance() {
  if (mStage == Stage::Lcp && mLcp.State == Opened) {
    mStage = Stage::Authentication;
    if (mLcp.AuthChoice() == PppProtocol::Pap) SendPapRequest();
    if (!mLcp.AuthChoice()) AdmitIpcp(ReqSent);
  }
  // The stage lasts until we have acknowledged the peer's IPCP request; only then does ours go out.
  if (mStage == Stage::Authentication && (mIpcp.State == AckSent || mIpcp.State == Opened)) {
    mStage = Stage::Ipcp;
    mIpcp.State = AckSent;
    mIpcp.Begin();
  }
  if (mStage == Stage::Ipcp && mIpcp.State == Opened) mStage = Stage::Up;
}

PPPOE_RESULT PPP_CONTEXT::Failure() const {
  if (mRefusedBy && mRefusedBy == mLcp.AuthChoice()) {
    return mRefusedBy == PppProtocol::Pap ? PPPOE_RESULT::PAP_FAIL : PPPOE_RESULT::CHAP_FAIL;
  }
  if (mIpcp.Ended()) return PPPOE_RESULT::IPCP_FAIL;
  return mLcp.Ended() ? PPPOE_RESULT::LCP_FAIL : PPPOE_RESULT::None;
}
