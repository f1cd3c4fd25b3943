#include "base/protocols.h"
#include "platform/uefi/managed_network.h"
#include "tests/support/net_client.h"
#include "tests/support/shell.h"
#include "update/net/ppp/pppoe_link.h"

namespace {

using host::Packet;
using testing::HasSubstr;
using testing::Not;
using Login = Concentrator::Login;

constexpr UINTN kSource = 6, kCode = 15, kSessionId = 16, kPayload = 20;

Packet FromHex(std::string digits) {
  std::erase(digits, ' ');
  Packet bytes;
  for (UINTN at = 0; at < digits.size(); at += 2) bytes.push_back(std::stoi(digits.substr(at, 2), nullptr, 16));
  return bytes;
}

std::string ToHex(Bytes bytes) {
  std::string digits;
  for (const UINT8 byte : bytes) digits += {"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]};
  return digits;
}

// Applies to the concentrator's frames of one PPPoE code, or to its PPP packets that begin so.
auto OnCode(UINT8 code, std::function<void(Packet&)> change) {
  return [=](Packet& frame) { frame[kCode] == code ? change(frame) : void(); };
}
auto OnPpp(const std::string& start, std::function<void(Packet&)> change) {
  return OnCode(
      0, [=](Packet& frame) { ToHex(Bytes(frame).subspan(kPayload)).starts_with(start) ? change(frame) : void(); });
}
void Lose(Packet& frame) { frame.clear(); }

class Pppoe : public NetClient {
 protected:
  EFI_STATUS Init(EFI_HANDLE controller, std::string_view password) {
    const PPPOE_CONFIG config{mPeer.Account, password};
    return mPppoe.PPPOEInit(&mPppoe, controller, &mService, &config);
  }
  EFI_STATUS Dial(std::string_view password = "open-sesame") {
    mPeer.Heard.clear();
    RETURN_IF_ERROR(Init(mCard.Handle, password));
    RETURN_IF_ERROR(mPppoe.Discovery(&mPppoe, mService));
    return mPppoe.Session(&mPppoe, mService, &mStation, &mResolver);
  }

  // What tshark makes of the frames that the concentrator heard.
  std::string Dissect(const std::string& options) const {
    ByteWriter capture = ByteWriter().Append(FromHex("d4c3b2a1 0200 0400 00000000 00000000 ffff0000 01000000"));
    for (const Packet& frame : mPeer.Heard)
      capture.Fill(8).LittleEndian32(frame.size()).LittleEndian32(frame.size()).Append(frame);
    const TemporaryFolder folder;
    WriteBinaryFile(folder / "frames.pcap", capture.View());
    return RunShell("tshark -r " + folder / "frames.pcap" + ' ' + options +
                    " 2>/dev/null | tr -s '\\t' ' ' | sed 's/ $//'");
  }

  NetPppoeProtocol& mPppoe = gNetPppoeProtocol;
  Concentrator& mPeer = mNetwork.Pppoe;
  PPPOE_SERVICE* mService = nullptr;
  EFI_IPv4_ADDRESS mStation{}, mResolver{};
};

TEST_F(Pppoe, CarriesADownloadAfterEachKindOfLoginAndLeavesNothingBehind) {
  mNetwork.Serve("/new.zip", MakeZip("NEW.CAP", Image(5000)));
  mPeer.Cookie.assign(1000, 'c');
  for (const Login login : {Login::Chap, Login::None, Login::Pap}) {
    mPeer.Asks = login;
    ASSERT_EQ(Dial(), EFI_SUCCESS);
    EXPECT_EQ(mResolver, mPeer.kDnsServer);
    ASSERT_EQ(Connect({mStation, {255, 255, 255, 255}}, mResolver), EFI_SUCCESS);
    EXPECT_EQ(Download(), EFI_SUCCESS);
  }
  const auto* published = LocateProtocol<PPPOE_SESSION_DATA>();
  EXPECT_EQ(ToHex(BytesOf(*published)),
            "01"
            "0256454c4b00"
            "02ac00000001"
            "00"
            "6488"
            "1100"
            "1234"
            "2100");

  EXPECT_EQ(mPppoe.PPPOE_Stop(&mPppoe, mService), EFI_SUCCESS);
  EXPECT_FALSE(mPeer.Online || published->Valid);
  EXPECT_EQ(mCard.Instances(), 2) << "DNS and HTTP";
  EXPECT_THAT(mMachine.Firmware().DebugOutput, testing::AllOf(Not(HasSubstr("alice")), Not(HasSubstr("sesame"))));
}

TEST_F(Pppoe, SendsFramesThatTsharkUnderstands) {
  ASSERT_EQ(Dial(), EFI_SUCCESS);
  std::vector<Packet> first = mPeer.Heard;
  mPeer.Asks = Login::Chap;
  ASSERT_EQ(Dial(), EFI_SUCCESS);
  mPeer.Heard.insert(mPeer.Heard.begin(), first.begin(), first.end());
  mPeer.Heard.resize(first.size() + 6);
  EXPECT_EQ(
      Dissect("-T fields -e pppoe.code -e pppoe.session_id -e pppoed.tags.service_name -e pppoed.tags.host_uniq "
              "-e pppoed.tags.ac_cookie -e ppp.protocol -e ppp.code -e lcp.opt.mru -e pap.peer_id -e pap.password "
              "-e chap.value_size -e chap.name -e ipcp.opt.ip_address -e ipcp.opt.pri_dns_address -e _ws.malformed"),
      "0x09 0x0000 BIOS 01000000\n"
      "0x19 0x0000 BIOS 02000000 6372756d6273\n"
      "0x00 0x1234 0xc021 1 1492\n"
      "0x00 0x1234 0xc021 2 1492\n"
      "0x00 0x1234 0xc023 alice@example.net open-sesame\n"
      "0x00 0x1234 0x8021 2 10.1.0.1\n"
      "0x00 0x1234 0x8021 1 10.1.0.1 0.0.0.0\n"
      "0x00 0x1234 0x8021 1 10.1.2.3 10.1.0.53\n"
      "0xa7 0x1234\n"
      "0x09 0x0000 BIOS 01000000\n"
      "0x19 0x0000 BIOS 02000000 6372756d6273\n"
      "0x00 0x1234 0xc021 1 1492\n"
      "0x00 0x1234 0xc021 2 1492\n"
      "0x00 0x1234 0xc223 16 alice@example.net\n");
}

TEST_F(Pppoe, ReportsAWrongOrOverlongLogin) {
  for (const Login login : {Login::Pap, Login::Chap}) {
    mPeer.Asks = login;
    EXPECT_EQ(Dial("guess"), EFI_INVALID_PARAMETER);
    EXPECT_EQ(LocateProtocol<PPPOE_SESSION_DATA>(), nullptr);
  }
  // With the challenge, this is more than one block of MD5.
  mPeer.Password.assign(32, 'p');
  EXPECT_EQ(Dial(mPeer.Password), EFI_SUCCESS);
  EXPECT_EQ(Dial(mPeer.Password + 'p'), EFI_BAD_BUFFER_SIZE);
  EXPECT_EQ(mCard.Instances(), 0);
}

TEST_F(Pppoe, GivesUpOnADeadControllerAndMovesOnToTheNext) {
  const host::NetworkCard& dead = mNetwork.AddCard(false);
  const UINTN events = mMachine.Firmware().Time.OpenEvents();
  ASSERT_EQ(Init(dead.Handle, ""), EFI_SUCCESS);
  EXPECT_EQ(mPppoe.Discovery(&mPppoe, mService), EFI_UNSUPPORTED);
  EXPECT_EQ(Now() / 1s, 3);
  EXPECT_EQ(mPppoe.Session(&mPppoe, mService, &mStation, &mResolver), EFI_NOT_READY);

  EXPECT_EQ(Dial(), EFI_SUCCESS);
  EXPECT_EQ(dead.Instances(), 0);
  EXPECT_EQ(mPppoe.PPPOE_Stop(&mPppoe, mService), EFI_SUCCESS);
  EXPECT_EQ(mMachine.Firmware().Time.OpenEvents(), events);
}

TEST_F(Pppoe, EndsInTimeWhateverTheConcentratorGetsWrong) {
  constexpr UINT8 kPado = 0x07, kPads = 0x65;
  constexpr UINTN kOfferedService = kPayload + 16, kOfferedHostUniq = kPayload + 24;
  const auto flip = [](UINTN offset) { return [=](Packet& frame) { frame[offset] ^= 1; }; };
  const struct {
    std::function<void(Packet&)> Fault;
    EFI_STATUS Status;
    UINTN FramesSent = 0;  // 0 for any number.
  } cases[] = {
      {OnCode(kPado, Lose), EFI_UNSUPPORTED, 6},
      {OnCode(kPado, flip(kSessionId)), EFI_UNSUPPORTED, 6},
      {OnCode(kPado, flip(kPayload + 3)), EFI_UNSUPPORTED, 6},  // Tags that do not add up.
      {OnCode(kPado, flip(kPayload)), EFI_UNSUPPORTED},         // No AC-Name.
      {OnCode(kPado, flip(kOfferedService)), EFI_UNSUPPORTED},
      {OnCode(kPado, flip(kOfferedHostUniq + 3)), EFI_UNSUPPORTED},
      {OnCode(kPads, flip(kSource)), EFI_UNSUPPORTED, 7},
      {OnCode(kPads, flip(kPayload + 4)), EFI_UNSUPPORTED, 3},  // Another service: a PADT.
      {OnCode(kPads, [](Packet& frame) { frame[kPayload + 16] = 2, frame[kPayload + 17] = 1; }),
       EFI_UNSUPPORTED},  // An error tag.
      {OnCode(0, flip(kSource)), EFI_TIMEOUT, 3},
      {OnCode(0, flip(kSessionId)), EFI_TIMEOUT, 3},
      {OnCode(0, flip(0)), EFI_TIMEOUT, 3},
      {OnPpp("c023", Lose), EFI_TIMEOUT},
      {OnPpp("802102", Lose), EFI_TIMEOUT},
      {OnPpp("c02102", [](Packet& frame) { frame[kPayload + 2] = 7; }), EFI_UNSUPPORTED},  // Code-Reject.
      {OnPpp("802103", [](Packet& frame) { frame[kPayload + 2] = 4; }), EFI_UNSUPPORTED},  // No address to give.
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(&expected - cases);
    const host::Duration start = Now();
    mPeer.Tamper = expected.Fault;
    EXPECT_EQ(Dial(), expected.Status);
    EXPECT_LT(Now() - start, 16s);
    EXPECT_TRUE(expected.FramesSent == 0 || mPeer.Heard.size() == expected.FramesSent) << mPeer.Heard.size();
    Ignore(mPppoe.PPPOE_Stop(&mPppoe, mService));
  }
}

TEST_F(Pppoe, EndsAtOnceWhenTheConcentratorHangsUpDuringTheSession) {
  constexpr UINT8 kPads = 0x65;
  const std::function<bool(Bytes)> moments[] = {
      [](Bytes frame) { return frame[kCode] == kPads; },
      [](Bytes frame) { return frame[kCode] == 0 && ToHex(frame.subspan(kPayload)).starts_with("c02102"); },
      [](Bytes frame) { return frame[kCode] == 0 && ToHex(frame.subspan(kPayload)).starts_with("c02302"); },
  };
  for (const auto& moment : moments) {
    SCOPED_TRACE(&moment - moments);
    mPeer.HangsUpAfter = moment;
    const host::Duration start = Now();
    EXPECT_EQ(Dial(), EFI_UNSUPPORTED);
    EXPECT_LT(Now() - start, 1s);
    EXPECT_EQ(LocateProtocol<PPPOE_SESSION_DATA>(), nullptr);
    EXPECT_EQ(mPppoe.PPPOE_Stop(&mPppoe, mService), EFI_SUCCESS);
    EXPECT_NE(mPeer.Heard.back()[kCode], 0xA7) << "a PADT for a session that has ended";
  }
}

TEST_F(Pppoe, HeedsOnlyItsConcentratorsPadtForItsSession) {
  struct : EthernetPort {
    void Send(SecretBytes frame) override { Sent.assign(frame.begin(), frame.end()); }
    EFI_STATUS Filter(UINT16) override { return EFI_SUCCESS; }
    Packet Sent;
  } port;
  PppoeLink link(port, {2, 0, 0, 0, 0, 9}, {});
  link.StartDiscovery();
  for (int stage = 0; stage < 2; ++stage) link.Receive(mPeer.Answer(port.Sent).at(0));
  link.Receive(FromHex("020000000009 02ac00000002 8863 11a7 1234 0000"));
  link.Receive(FromHex("020000000009 02ac00000001 8863 11a7 1235 0000"));
  EXPECT_EQ(link.State(), PPPOE_STATE::SESSION);
  link.Receive(FromHex("020000000009 02ac00000001 8863 11a7 1234 0000"));
  EXPECT_EQ(link.Result(), PPPOE_RESULT::DISCOVERY_FAIL);
}

// The peer's packets, and the client's answers as a pattern. Time stands still, so the client's magic number does too.
class Ppp : public testing::Test {
 protected:
  Ppp() {
    mLink.Listen();
    mLink.Start();
    mMagic = mSent.substr(mSent.size() - 9, 8);
  }

  void Converse(std::initializer_list<std::pair<std::string, std::string>> turns) {
    for (auto [packet, answers] : turns) {
      mSent.clear();
      mLink.Receive(FromHex(packet));
      std::erase(answers, ' ');
      EXPECT_THAT(mSent, testing::MatchesRegex(answers.empty() ? "^$" : answers + ',')) << "after " << packet;
    }
  }
  void OpenLcp() { Converse({{"c021 01 01 0004", "c021 02 01 0004"}, {"c021 02 01 0004", ""}}); }

  const std::string kLcpRequest = "c021 01 .. 000e 010405d4 0506 ........";
  Machine mMachine;
  std::string mSent, mMagic;
  PPP_CONTEXT mLink{{"me", "pw"}, [this](Bytes payload) { mSent += ToHex(payload) + ','; }};
};

TEST_F(Ppp, NegotiatesLinkOptions) {
  std::string bareAuthOptions = "c021 01 09 05d4";
  for (int option = 0; option < 744; ++option) bareAuthOptions += "0302";
  Converse({
      {"c021 01 05 0010 0304c227 0408c025000003e8", "c021 03 05 0008 0304c023"},
      {"c021 01 06 000b 0702 0d0306 0802", "c021 04 06 0007 0d0306"},
      {"c021 01 07 000a 0506" + mMagic, "c021 03 07 000a 0506 ........"},
      {"c021 03 01 000a 0506" + mMagic, "c021 03 01 000a 0506 ........"},
      {"c021 03 01 0008 01040500", kLcpRequest},
      {"c021 04 02 0008 010405d4", kLcpRequest},
      {"c021 01 08 0006 0100", ""},
      {"c021 01 08 0006 0105", ""},
      {"c021 01 08 00ff", ""},
      {bareAuthOptions, ""},  // Its Nak would be twice as long.
      {"c223 01 01 0006 0100", ""},
      {"c021 0a 03 0004", "c021 07 03 0008 0a030004"},
      {"c021 02 03 0004", ""},
      {"c021 01 0a 0009 0305c22380", "c021 02 0a 0009 0305c22380"},
      {"c223 01 02 0006 0100", "c223 02 02 0017 10 .{32} 6d65"},
      {"c223 01 03 0006 0900", ""},
  });
}

TEST_F(Ppp, AnswersOnAnOpenLinkUntilItIsTerminated) {
  OpenLcp();
  Converse({
      {"c021 09 04 000a 0badcafe 6869", "c021 0a 04 000a" + mMagic + "6869"},
      {"c021 0a 04 0004", ""},
      {"c021 0b 04 0004", ""},
      {"c021 0c 05 0005 ff 0000", "c021 07 05 0009 0c050005ff"},
      {"8057 01 06 0040 0102", "c021 08 06 000c 8057 010600400102"},
      {"0021 4500", ""},
      {"21 4500", ""},
      {"c021 01 07 0004", kLcpRequest + ", c021 02 07 0004"},
      {"c021 02 02 0004", ""},
      {"c021 05 08 0005 21", "c021 06 08 0005 21"},
      {"c021 09 09 0008 0badcafe", ""},
      {"c021 05 0a 0004", "c021 06 0a 0004"},
      {"c021 01 0b 0004", ""},
  });
  EXPECT_EQ(mLink.Failure(), PPPOE_RESULT::LCP_FAIL);
}

TEST_F(Ppp, NegotiatesAnAddressWithoutDnsServers) {
  OpenLcp();
  Converse({
      {"8021 01 01 0010 0206002d0f01 810600000000", "8021 04 01 0010 0206002d0f01 810600000000"},
      {"8021 01 02 000a 03060a010001",
       "8021 02 02 000a 03060a010001, 8021 01 .. 0016 03060a010001 810600000000 830600000000"},
      {"c021 01 03 0004", ""},
      {"8021 04 02 0010 810600000000 830600000000", "8021 01 .. 000a 03060a010001 0{24}"},
      {"8021 03 03 0006 0202", "8021 04 03 0006 0202"},
      {"8021 03 03 000a 03060a010203", "8021 01 .. 000a 03060a010203 0{24}"},
      // A repeated request must not make the peer's address ours.
      {"8021 01 03 000a 03060a010001", "8021 02 03 000a 03060a010001"},
      {"8021 02 04 000a 03060a010203", ""},
      {"8021 09 05 0004", "8021 07 05 0008 09050004"},
  });
  EXPECT_TRUE(mLink.Up());
  EXPECT_EQ(FormatDottedQuad(mLink.Ipcp().StationAddress()), u"10.1.2.3");
  EXPECT_EQ(mLink.Ipcp().DnsServer(), EFI_IPv4_ADDRESS{});

  Converse({{"8021 04 05 000a 03060a010203", "8021 05 .. 0004 0{36}"}, {"8021 06 05 0004", ""}});
  EXPECT_EQ(mLink.Failure(), PPPOE_RESULT::IPCP_FAIL);
}

}  // namespace
