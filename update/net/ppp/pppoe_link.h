#pragma once

#include "update/net/ppp/ppp_link.h"
#include "update/net/ppp/pppoe_frame.h"

// As the managed network takes a filter of 0.
inline constexpr UINT16 kEveryEtherType = 0;

enum class PPPOE_STATE { IDLE, PADI_SENT, PADR_SENT, SESSION, TERMINATED };

// What a link needs of its Ethernet controller.
class EthernetPort {
 public:
  // A session frame may carry the password.
  virtual void Send(SecretBytes frame) = 0;
  // Receives this ether type from now on, and no other; kEveryEtherType lets every type through.
  virtual EFI_STATUS Filter(UINT16 etherType) = 0;

 protected:
  ~EthernetPort() = default;
};

struct PPPOE_SERVER_RECORD {
  MacAddress Client;
  MacAddress Concentrator{};
  UINT16 SessionId = 0;
};

// One attempt at a PPPoE link: finds an access concentrator, and carries PPP in the session that it grants.
class PppoeLink {
 public:
  PppoeLink(EthernetPort& port, const MacAddress& ownAddress, const PPPOE_CONFIG& config);

  void StartDiscovery();
  void Receive(Bytes bytes);
  // Is due every half second.
  void Tick();
  // Tells the concentrator, if there is a session.
  void Terminate();

  PPPOE_STATE State() const { return mState; }
  PPPOE_RESULT Result() const { return mDiscoveryFailed ? PPPOE_RESULT::DISCOVERY_FAIL : mPpp.Failure(); }
  const PPPOE_SERVER_RECORD& Server() const { return mServer; }
  PPP_CONTEXT& Ppp() { return mPpp; }

 private:
  void EnterStage(PPPOE_STATE stage);
  void SendDiscoveryRequest();
  void SendToConcentrator(PppoeCode code, UINT16 sessionId, Bytes payload);
  void FailDiscovery();

  // These tell whether the frame was accepted, and report why not.
  bool ReceiveDiscovery(const PPPOE_FRAME& frame);
  bool ReceivePADO(const PPPOE_FRAME& frame, const PppoeTags& tags);
  bool ReceivePADS(const PPPOE_FRAME& frame, const PppoeTags& tags);
  bool ReceivePADT(const PPPOE_FRAME& frame);
  bool ReceiveSession(const PPPOE_FRAME& frame);
  bool IsExpected(const PPPOE_FRAME& frame, PPPOE_STATE state) const;
  bool AnswersOurRequest(const PppoeTags& tags) const;

  EthernetPort& mPort;
  PPPOE_SERVER_RECORD mServer;
  PPP_CONTEXT mPpp;
  PPPOE_STATE mState = PPPOE_STATE::IDLE;
  bool mDiscoveryFailed = false;
  UINT32 mHostUniq = 0;
  UINT32 mRetryCount = 0;
  std::vector<UINT8> mAcName;
  std::vector<UINT8> mAcCookie;
};
