// Whatever a concentrator sends, in whatever order, what we send back is a frame that fits the wire.
#include <cstdlib>

#include "tests/fuzz/fuzz_target.h"
#include "tests/support/machine.h"
#include "update/net/ppp/pppoe_link.h"

namespace {

constexpr MacAddress kClient = {2, 0, 0, 0, 0, 1};
constexpr MacAddress kConcentrator = {2, 0, 0, 0, 0, 2};

// The wire as the link sees it: checks every frame that the link sends, and keeps what the next
// answer needs.
struct Port : EthernetPort {
  void Send(SecretBytes frame) override {
    const auto parsed = PPPOE_FRAME::Parse(frame);
    // 1514 is the 14-byte Ethernet header and a payload of 1500.
    if (!parsed || frame.size() > 1514) std::abort();
    if (parsed->EtherType == kPppoeDiscovery) Tags.assign(parsed->Payload.begin(), parsed->Payload.end());
  }
  EFI_STATUS Filter(UINT16) override { return EFI_SUCCESS; }

  // Of our last discovery frame, which an answer must echo.
  std::vector<UINT8> Tags;
};

// A frame from the concentrator to the client. The session number is 0 in an offer, as no session
// exists yet, and 1 in all others.
SecretBytes Frame(PppoeCode code, Bytes payload) {
  const UINT16 etherType = code == PppoeCode::SessionData ? kPppoeSession : kPppoeDiscovery;
  return PPPOE_FRAME{kClient, kConcentrator, etherType, code, code != PppoeCode::Pado, payload}.Serialize();
}

}  // namespace

// The input is a series of steps, most of which wrap their bytes so that they pass the outer checks.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  static Machine machine;
  machine.Firmware().DebugOutput.clear();
  constexpr PppProtocol kProtocols[] = {PppProtocol::Lcp, PppProtocol::Ipcp, PppProtocol::Pap, PppProtocol::Chap};
  Port port;
  PppoeLink link(port, kClient, {"name", "password"});
  link.StartDiscovery();
  for (ByteReader input({data, size}); !input.AtEnd();) {
    const UINT8 step = input.Byte();
    // The remainder by 8 picks the action, and the next higher bit the unit of length. Step 10 is
    // an offer, as 10 % 8 = 2, and counts in eights: a length byte of 200 asks for 1600 bytes, cut
    // to what is left.
    const UINTN length = input.Byte() * (step % 16 < 8 ? 1 : 8);
    const Bytes bytes = input.Bytes(std::min(length, input.Remaining()));
    ByteWriter payload;
    switch (step % 8) {
      case 0: link.Receive(bytes); break;
      case 1: link.Tick(); break;
      case 2:
        PPPOE_AddTag(payload, PppoeTag::AcName, {});
        link.Receive(Frame(PppoeCode::Pado, payload.Append(port.Tags).Append(bytes).View()));
        break;
      case 3:
        if (link.State() == PPPOE_STATE::SESSION) break;
        link.Receive(Frame(PppoeCode::Pads, payload.Append(port.Tags).Append(bytes).View()));
        // Reached only by the grant that opens the session, since a grant during a session is
        // dropped above; so PPP starts once for each opening.
        if (link.State() == PPPOE_STATE::SESSION) link.Ppp().Start();
        break;
      case 4: link.Receive(Frame(step < 128 ? PppoeCode::SessionData : PppoeCode::Padt, bytes)); break;
      default:
        // The protocol is read from the byte after the data. The packet's length field counts its
        // own header too: code, identifier and length make 4 bytes.
        payload.BigEndian16(static_cast<UINT16>(kProtocols[input.Byte() % 4])).Byte(step / 16).Byte(1);
        link.Receive(Frame(PppoeCode::SessionData, payload.BigEndian16(4 + bytes.size()).Append(bytes).View()));
    }
  }
  return 0;
}

Seeds MakeSeeds() {
  constexpr UINT8 kOffer = 2, kGrant = 3, kLcp = 0, kIpcp = 1, kPap = 2, kChap = 3;
  const auto packet = [](UINT8 protocol, UINT8 code, const std::vector<UINT8>& data = {}) {
    // The inverse of the default step. For code 2 the step is 2 * 16 + 5 = 37: 37 % 8 = 5 picks
    // the default, 37 % 16 = 5 counts in single bytes, and 37 / 16 gives the code back.
    return ByteWriter().Byte(code * 16 + 5).Byte(data.size()).Append(data).Byte(protocol).Take();
  };
  // The offer and the grant come first, because PPP starts only in a session. The login has to fit
  // the protocol that the authentication option names.
  const auto session = [&](const std::vector<UINT8>& authentication, Bytes login) {
    ByteWriter steps = ByteWriter().Byte(kOffer).Byte(0).Byte(kGrant).Byte(0);
    steps.Append(packet(kLcp, kConfigureRequest, authentication)).Append(packet(kLcp, kConfigureAck)).Append(login);
    for (const UINT8 code : {kConfigureRequest, kConfigureNak, kConfigureAck})
      steps.Append(packet(kIpcp, code, {3, 6, 10, 1, 2, 3}));
    return steps.Take();
  };
  return {
      session({3, 4, 0xC0, 0x23}, packet(kPap, 2)),
      session({3, 5, 0xC2, 0x23, 5}, ByteWriter().Append(packet(kChap, 1, {1, 7})).Append(packet(kChap, 3)).View())};
}
