#include "tests/support/network.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "settings.h"
#include "tests/support/shell.h"
#include "update/net/addresses.h"

namespace {

std::string NameIn(Bytes query) {
  std::string name;
  ByteReader labels(query.subspan(12));
  while (const UINT8 length = labels.Byte()) {
    const Bytes label = labels.Bytes(length);
    name.append(name.empty() ? "" : ".").append(label.begin(), label.end());
  }
  return name;
}

ByteWriter Record(UINT16 type, Bytes data) {
  constexpr UINT16 kTheQuestionsName = 0xC00C;
  return ByteWriter()
      .BigEndian16(kTheQuestionsName)
      .BigEndian16(type)
      .BigEndian16(1)
      .BigEndian32(60)
      .BigEndian16(data.size())
      .Append(data);
}

}  // namespace

std::vector<UINT8> MakeZip(const std::string& name, Bytes contents) {
  const TemporaryFolder folder;
  WriteBinaryFile(folder / "contents", contents);
  RunShell("cd " + folder.Path() + " && install -D contents 'in/" + name + "' && cd in && zip -q -1 ../out.zip '" +
           name + "'");
  return ReadBinaryFile(folder / "out.zip");
}

bool Network::Carries(const host::Journey& journey) const {
  if (journey.PppoeSession) {
    return Pppoe.Online && journey.PppoeSession == Pppoe.kSessionId && journey.From == Pppoe.kClientAddress;
  }
  return journey.NextHop == kRouter && SameBytes(BytesOf(journey.From).first(3), BytesOf(kRouter).first(3));
}

std::optional<host::Cable::Lease> Network::OfferLease(Bytes options) {
  DhcpOptions.assign(options.begin(), options.end());
  return GivesLeases ? std::optional(Lease{kLeased, kSubnetMask, kRouter}) : std::nullopt;
}

// As on the real internet, the address comes behind an alias.
host::Packet Network::AnswerDatagram(const host::Journey& journey, Bytes query) {
  constexpr UINT16 kAddress = 1, kAlias = 5;
  const std::string name = NameIn(query);
  Lookups.push_back(name + '@' + Narrow(FormatDottedQuad(journey.To)));
  const bool resolver =
      journey.To == kRouter || journey.To == Pppoe.kDnsServer || journey.To == ParseDottedQuad(kFallbackResolver);
  if (!AnswersDns || !Carries(journey) || !resolver || journey.Port != 53) return {};

  const bool known = name == kUpdateServerName || name == kDownloadServerName;
  ByteWriter answer;
  answer.Append(query.first(2))
      .BigEndian16(known ? 0x8180 : 0x8183)
      .BigEndian16(1)
      .BigEndian16(known ? 2 : 0)
      .Append(query.subspan(8));
  if (known)
    answer.Append(Record(kAlias, host::Packet(200, 'x')).View()).Append(Record(kAddress, BytesOf(kServer)).View());
  host::Packet packet = answer.Take();
  if (TamperWithDns) TamperWithDns(packet);
  return packet;
}

EFI_STATUS Network::AcceptConnection(const host::Journey& journey) {
  if (!Carries(journey) || journey.To != kServer) return EFI_TIMEOUT;
  if (!AcceptsConnections || journey.Port != 80) return EFI_CONNECTION_REFUSED;
  ++Connections;
  return EFI_SUCCESS;
}

void Network::Serve(const std::string& path, Bytes contents) {
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(contents.size()) + "\r\n\r\n";
  mFiles[path] = std::make_shared<const std::string>(head + std::string(contents.begin(), contents.end()));
}

// A server on another machine costs the driver nothing, so a file's response is not copied unless it is to be spoilt.
host::Cable::Reply Network::AnswerRequest(const host::Journey& journey, std::string_view request) {
  if (!Carries(journey)) return {};
  Requests.emplace_back(request);
  const auto file = mFiles.find(std::string(Split(request, ' ').at(1)));
  Reply reply{"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"};
  if (file != mFiles.end()) reply = {.Kept = file->second};
  if (TamperWithHttp) {
    if (reply.Kept) reply.Text = *std::exchange(reply.Kept, nullptr);
    TamperWithHttp(reply);
  }
  return reply;
}
