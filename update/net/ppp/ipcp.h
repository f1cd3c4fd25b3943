#pragma once

#include "platform/uefi/network.h"
#include "update/net/ppp/negotiation.h"

// The IP Control Protocol (RFC 1332, RFC 1877), which obtains our address and the DNS servers.
class IPCP_SERVICE final : public Negotiation {
 public:
  // The link is of no use without IP, so `lcp` ends when this does.
  IPCP_SERVICE(PppOutput& output, Negotiation& lcp) : Negotiation(PppProtocol::Ipcp, output), mLcp(lcp) {}

  // Takes the output over from LCP, and sends the first request.
  void Begin();
  bool SendRequest() override;

  // What the last request asked for, and so ours once the state is Opened.
  EFI_IPv4_ADDRESS StationAddress() const { return mRequestedAddress; }
  EFI_IPv4_ADDRESS DnsServer() const { return mPrimaryDns.Address; }

 private:
  struct Wish {
    UINT8 Option;
    EFI_IPv4_ADDRESS Address{};
    bool Requested = true;
  };

  bool AnswerRequest(const PppPacket& request, const PppOptions& options) override;
  void ReceiveNak(const PppPacket& nak, const PppOptions& options) override;
  void ReceiveReject(const PppOptions& options) override;
  void ReceiveOther(const PppPacket& packet) override;
  void End(PPP_STATE state) override { mLcp.State = State = state; }

  // Null for an option that we do not know, or that holds no address.
  Wish* WishFor(const PppOption& option);
  ByteWriter RequestOptions() const;

  enum Option : UINT8 { NCP_IP_ADDRESS = 3, NCP_PRIMARY_DNS_ADDRESS = 129, NCP_SECONDARY_DNS_ADDRESS = 131 };

  Negotiation& mLcp;
  Wish mIpAddress{NCP_IP_ADDRESS};
  Wish mPrimaryDns{NCP_PRIMARY_DNS_ADDRESS};
  Wish mSecondaryDns{NCP_SECONDARY_DNS_ADDRESS};
  EFI_IPv4_ADDRESS mRequestedAddress{};
};
