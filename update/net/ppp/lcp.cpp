#include "update/net/ppp/lcp.h"

#include "update/net/pseudo_random.h"

using enum PPP_STATE;

namespace {

enum LcpOption : UINT8 {
  kMru = 1,
  kAccm = 2,
  kAuthenticationProtocol = 3,
  kMagicNumber = 5,
  kProtocolFieldCompression = 7,
  kAddressFieldCompression = 8,
  kFcsAlternatives = 9,
};

void AppendNewMagicNumber(ByteWriter& options) {
  AppendOption(options, kMagicNumber, ByteWriter().BigEndian32(GetPseudoRandom32()).View());
}

}  // namespace

LCP_SERVICE::LCP_SERVICE(PppOutput& output)
    : Negotiation(PppProtocol::Lcp, output), mMagicNumber(GetPseudoRandom32()) {}

bool LCP_SERVICE::SendRequest() {
  if (mOutput.SendProtocol != PppProtocol::Lcp) return false;
  ByteWriter options;
  AppendOption(options, kMru, ByteWriter().BigEndian16(kPppMru).View());
  AppendNewMagicNumber(options);
  mOutput.Request(PppProtocol::Lcp, kConfigureRequest, options.View());
  return true;
}

void LCP_SERVICE::ChooseAuthentication(const PppOption& option, ByteWriter& naks) {
  const PppProtocol asked{ByteReader(option.Value).BigEndian16()};
  if (asked == PppProtocol::Chap || asked == PppProtocol::Pap) {
    mAuthChoice = asked;
  } else {
    AppendOption(naks, kAuthenticationProtocol, ByteWriter().BigEndian16(static_cast<UINT16>(PppProtocol::Pap)).View());
  }
}

// Our own number coming back may mean a looped line.
void LCP_SERVICE::CheckMagicNumber(const PppOption& option, ByteWriter& naks) const {
  if (ByteReader(option.Value).BigEndian32() == mMagicNumber) AppendNewMagicNumber(naks);
}

bool LCP_SERVICE::AnswerRequest(const PppPacket& request, const PppOptions& options) {
  ByteWriter naks;
  ByteWriter rejects;
  for (const PppOption& option : options) {
    switch (option.Type) {
      case kMru:
      case kAccm:
      case kProtocolFieldCompression:
      case kAddressFieldCompression:
      case kFcsAlternatives: break;
      case kAuthenticationProtocol: ChooseAuthentication(option, naks); break;
      case kMagicNumber: CheckMagicNumber(option, naks); break;
      default: rejects.Append(option.Whole);
    }
  }
  return naks.Size() != 0 ? AckUnless(request, kConfigureNak, naks) : AckUnless(request, kConfigureReject, rejects);
}

void LCP_SERVICE::ReceiveNak(const PppPacket& nak, const PppOptions& options) {
  ByteWriter collisions;
  for (const PppOption& option : options) {
    if (option.Type == kMagicNumber) CheckMagicNumber(option, collisions);
  }
  collisions.Size() != 0 ? Answer(nak, kConfigureNak, collisions.View()) : Renegotiate();
}

void LCP_SERVICE::ReceiveReject(const PppOptions&) {
  if (State != Stopping) Renegotiate();
}

void LCP_SERVICE::ReceiveCodeReject() { State == Opened ? Terminate() : End(Stopped); }

void LCP_SERVICE::SendEchoReply(const PppPacket& request) const {
  if (State == Stopping || request.Data.size() < sizeof(mMagicNumber)) return;
  Answer(request, kEchoReply,
         ByteWriter().BigEndian32(mMagicNumber).Append(request.Data.subspan(sizeof(mMagicNumber))).View());
}

void LCP_SERVICE::ReceiveOther(const PppPacket& packet) {
  if (packet.Code == kCodeReject) return ReceiveCodeReject();
  if (packet.Code == kEchoRequest) return SendEchoReply(packet);
  if (packet.Code == kDiscardRequest || (packet.Code == kEchoReply && State == Opened)) return;
  RejectCode(packet);
}
