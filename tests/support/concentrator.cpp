/*
 * Plays the far end of a PPPoE link, one client frame at a time. Answer takes the frame apart, the
 * handlers queue replies through Send, and Answer returns the queue. A PADI brings a PADO, and a
 * PADR with the right cookie brings a PADS and an LCP request. The client's own LCP request leads
 * to the login, or straight to IPCP when none is asked for. Online turns true when an IPCP request
 * needs no correction.
 */
#include "tests/support/concentrator.h"

#include <cstring>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "tests/support/shell.h"

namespace {

constexpr UINT8 kMac[] = {0x02, 0xAC, 0, 0, 0, 1};
constexpr UINT8 kSessionData = 0, kPado = 0x07, kPadi = 0x09, kPadr = 0x19, kPads = 0x65, kPadt = 0xA7;
constexpr UINT16 kAcNameTag = 0x0102, kCookieTag = 0x0104;
constexpr UINT16 kLcp = 0xC021, kPap = 0xC023, kChap = 0xC223, kIpcp = 0x8021;
constexpr UINT8 kRequest = 1, kAck = 2, kNak = 3;
constexpr std::string_view kChallenge = "twenty-four random bytes";

ByteWriter Tag(UINT16 type, std::string_view value) {
  return ByteWriter().BigEndian16(type).BigEndian16(value.size()).Append(ElementBytes(value));
}

// The length is a single byte, so the text may have at most 255 characters.
ByteWriter Counted(std::string_view text) { return ByteWriter().Byte(text.size()).Append(ElementBytes(text)); }

}  // namespace

std::vector<host::Packet> Concentrator::Answer(Bytes bytes) {
  Heard.emplace_back(bytes.begin(), bytes.end());
  // Bytes 6 to 11 of an Ethernet frame are the sender's address, where the replies go.
  mClient.assign(bytes.begin() + 6, bytes.begin() + 12);
  // Skips the 14-byte Ethernet header and the PPPoE version and type byte.
  ByteReader frame(bytes.subspan(15));
  const UINT8 code = frame.Byte();
  const UINT16 session = frame.BigEndian16();
  // Bounded by the PPPoE length, so that Ethernet padding is not taken for payload.
  ByteReader payload(frame.Bytes(frame.BigEndian16()));
  // Comes before the check below, or a client could never start again after a hang-up.
  if (code == kPadi) mHungUp = false;
  if (mHungUp) return {};
  if (code != kSessionData) {
    AnswerDiscovery(code, payload.Rest());
  } else if (session == kSessionId) {
    const UINT16 protocol = payload.BigEndian16();
    const UINT8 pppCode = payload.Byte();
    const UINT8 identifier = payload.Byte();
    // The PPP length includes the 4 bytes of code, identifier and length: 10 means 6 bytes of
    // data.
    AnswerPpp(protocol, pppCode, identifier, payload.Bytes(payload.BigEndian16() - 4));
  }
  return std::exchange(mAnswers, {});
}

host::Packet Concentrator::Frame(UINT8 code, UINT16 session, Bytes payload) const {
  ByteWriter writer;
  writer.Append(mClient).Append(kMac).BigEndian16(code == kSessionData ? 0x8864 : 0x8863).Byte(0x11).Byte(code);
  return writer.BigEndian16(session).BigEndian16(payload.size()).Append(payload).Take();
}

void Concentrator::Send(UINT8 code, Bytes payload) {
  // No session exists yet when a PADO is sent, so its session number is 0.
  host::Packet frame = Frame(code, code == kPado ? 0 : kSessionId, payload);
  if (Tamper) Tamper(frame);
  if (mHungUp || frame.empty()) return;
  mAnswers.push_back(frame);
  // Judges the frame as Tamper left it; a frame that was emptied never gets here.
  if (!HangsUpAfter || !HangsUpAfter(frame)) return;
  // Built with Frame rather than Send, so neither hook sees it. Whatever the current handler still
  // sends is dropped, such as the LCP request after a PADS.
  mAnswers.push_back(Frame(kPadt, kSessionId, {}));
  mHungUp = true;
  Online = false;
}

void Concentrator::SendPpp(UINT16 protocol, UINT8 code, UINT8 identifier, Bytes data) {
  Send(kSessionData,
       ByteWriter().BigEndian16(protocol).Byte(code).Byte(identifier).BigEndian16(4 + data.size()).Append(data).View());
}

void Concentrator::AnswerDiscovery(UINT8 code, Bytes tags) {
  const ByteWriter cookie = Tag(kCookieTag, Cookie);
  if (code == kPadt) Online = false;
  if (code == kPadi) Send(kPado, Tag(kAcNameTag, "exchange").Append(tags).Append(cookie.View()).View());
  // Looks for the whole encoded tag, type and length included. A PADR without it gets no answer.
  if (code != kPadr || memmem(tags.data(), tags.size(), cookie.View().data(), cookie.Size()) == nullptr) return;
  Send(kPads, tags);
  // Each leading constant joins an option's type and its length: 0x0104 is type 1, the MRU, in 4
  // bytes, and 0x0506 is type 5, the magic number, in 6.
  ByteWriter options = ByteWriter().BigEndian16(0x0104).BigEndian16(1492).BigEndian16(0x0506).BigEndian32(0x0BADCAFE);
  if (Asks == Login::Pap) options.BigEndian16(0x0304).BigEndian16(kPap);
  // One byte longer than the PAP option, for the algorithm: 5 is MD5.
  if (Asks == Login::Chap) options.BigEndian16(0x0305).BigEndian16(kChap).Byte(5);
  SendPpp(kLcp, kRequest, 1, options.View());
}

void Concentrator::AnswerPpp(UINT16 protocol, UINT8 code, UINT8 identifier, Bytes data) {
  if (protocol == kLcp) AnswerLcp(code, identifier, data);
  if (protocol == kPap)
    Judge(kPap, identifier, SameBytes(data, Counted(Account).Append(Counted(Password).View()).View()));
  if (protocol == kChap) Judge(kChap, identifier, SameBytes(data, ChapResponse(identifier)));
  if (protocol == kIpcp && code == kRequest) AnswerIpcpRequest(identifier, data);
}

void Concentrator::AnswerLcp(UINT8 code, UINT8 identifier, Bytes options) {
  // The client's answer to the concentrator's own request is not waited for; the client's request
  // alone moves things on.
  if (code != kRequest) return;
  SendPpp(kLcp, kAck, identifier, options);
  if (Asks == Login::Chap)
    SendPpp(kChap, kRequest, 7, Counted(kChallenge).Append(ElementBytes(std::string("exchange"))).View());
  if (Asks == Login::None) OpenIpcp();
}

// CHAP hashes the identifier, the password and the challenge, in this order. The response is the
// digest's length of 16, the digest, and the account name. Each pair of printed digits becomes a
// byte: "1f" gives 31.
host::Packet Concentrator::ChapResponse(UINT8 identifier) const {
  const TemporaryFolder folder;
  WriteBinaryFile(folder / "input",
                  ByteWriter().Byte(identifier).Append(ElementBytes(Password)).Append(ElementBytes(kChallenge)).View());
  const std::string digits = RunShell("md5sum " + folder / "input");
  ByteWriter response = ByteWriter().Byte(16);
  for (UINTN at = 0; at < 32; at += 2) response.Byte(std::stoi(digits.substr(at, 2), nullptr, 16));
  return response.Append(ElementBytes(Account)).Take();
}

void Concentrator::Judge(UINT16 protocol, UINT8 identifier, bool right) {
  // PAP accepts with 2 and refuses with 3; CHAP uses 3 and 4. The refusal is thus one higher in
  // both.
  const UINT8 accepted = protocol == kPap ? 2 : 3;
  SendPpp(protocol, right ? accepted : accepted + 1, identifier, Counted("").View());
  if (right) OpenIpcp();
}

void Concentrator::OpenIpcp() {
  SendPpp(kIpcp, kRequest, 1, ByteWriter().BigEndian16(0x0306).BigEndian32(0x0A010001).View());
}

void Concentrator::AnswerIpcpRequest(UINT8 identifier, Bytes options) {
  ByteWriter corrections;
  for (ByteReader reader(options); !reader.AtEnd();) {
    const UINT16 kind = reader.BigEndian16();
    const EFI_IPv4_ADDRESS right = kind == 0x0306 ? kClientAddress : kDnsServer;
    if (reader.Read<EFI_IPv4_ADDRESS>() != right) corrections.BigEndian16(kind).Write(right);
  }
  // Set before sending, because Send may hang up and set it back to false.
  Online = corrections.Size() == 0;
  Online ? SendPpp(kIpcp, kAck, identifier, options) : SendPpp(kIpcp, kNak, identifier, corrections.View());
}
