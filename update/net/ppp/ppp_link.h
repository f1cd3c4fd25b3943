#pragma once

#include "update/net/net_protocols.h"
#include "update/net/ppp/ipcp.h"
#include "update/net/ppp/lcp.h"

enum class PPPOE_RESULT { None, DISCOVERY_FAIL, LCP_FAIL, PAP_FAIL, CHAP_FAIL, IPCP_FAIL };

// The PPP link inside a PPPoE session: LCP, then PAP or CHAP if the peer asks for one, then IPCP. The packets that
// arrive move it from each stage to the next.
class PPP_CONTEXT {
 public:
  // The login must not exceed PPPOE_CONFIG::kLongestLogin.
  PPP_CONTEXT(const PPPOE_CONFIG& config, PppOutput::Sink sink);

  // From now on the peer's LCP packets are answered.
  void Listen() { mLcp.State = PPP_STATE::ReqSent; }
  // Sends our first request.
  void Start();
  // Takes the protocol field and the packet.
  void Receive(Bytes payload);

  bool Up() const { return mStage == Stage::Up; }
  PPPOE_RESULT Failure() const;
  const IPCP_SERVICE& Ipcp() const { return mIpcp; }

 private:
  enum class Stage { Idle, Lcp, Authentication, Ipcp, Up };

  // A fixed array, which never moves, so that one wipe clears it.
  class LoginField {
   public:
    explicit LoginField(std::string_view text) : mSize(CopyBytes(mText, ElementBytes(text))) {}
    ~LoginField() { Wipe(mText); }
    Bytes View() const { return {mText, mSize}; }

   private:
    UINT8 mText[PPPOE_CONFIG::kLongestLogin];
    UINTN mSize;
  };

  void Dispatch(PppProtocol protocol, Bytes bytes);
  void RejectProtocol(PppProtocol protocol, Bytes bytes) const;
  void ReceivePap(const PppPacket& packet);
  void ReceiveChap(const PppPacket& packet);
  void SendPapRequest() const;
  void SendChapResponse(const PppPacket& challenge) const;
  void AdmitIpcp(PPP_STATE state);
  void Advance();

  LoginField mName;
  LoginField mPassword;
  PppOutput mOutput;
  LCP_SERVICE mLcp{mOutput};
  IPCP_SERVICE mIpcp{mOutput, mLcp};
  Stage mStage = Stage::Idle;
  // The protocol under which the peer has turned the login down.
  std::optional<PppProtocol> mRefusedBy;
};
