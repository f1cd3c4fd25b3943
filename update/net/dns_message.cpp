#include "update/net/dns_message.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "update/net/diagnostics.h"

namespace {

constexpr UINTN kLongestName = 110;
constexpr UINTN kLongestLabel = 63;

constexpr UINT16 kResponse = 0x8000;
constexpr UINT16 kRecursionDesired = 0x0100;
constexpr UINT16 kRecursionAvailable = 0x0080;
// The type and the class, as they stand together.
constexpr UINT32 kInternetAddress = 0x0001'0001;

struct DnsHeader {
  explicit DnsHeader(ByteReader& message)
      : Id(message.BigEndian16()),
        Flags(message.BigEndian16()),
        Questions(message.BigEndian16()),
        Answers(message.BigEndian16()) {
    message.Skip(2 * sizeof(UINT16));
  }

  UINT16 Id, Flags, Questions, Answers;
};

// Leaves the response at its first answer.
bool EchoesQuery(ByteReader query, const DnsHeader& header, ByteReader& response) {
  constexpr UINT16 kRequired = kResponse | kRecursionAvailable;
  const DnsHeader asked(query);
  const Bytes name = query.Bytes(query.Remaining() - sizeof(kInternetAddress));
  if (header.Id != asked.Id) return Refuse(u"Transaction ID wrong!");
  if ((header.Flags & kRequired) != kRequired) return Refuse(u"Query error: not standard query!");
  if (header.Questions != asked.Questions) return Refuse(u"question count wrong!");
  if (!SameBytes(response.Bytes(name.size()), name)) return Refuse(u"question query wrong!");
  return response.BigEndian32() == kInternetAddress || Refuse(u"Not Type A,Class IN!");
}

}  // namespace

std::vector<UINT8> DNS_BuildQuery(UINT16 id, std::string_view hostName) {
  if (hostName.size() > kLongestName) return {};
  ByteWriter query;
  query.BigEndian16(id).BigEndian16(kRecursionDesired).BigEndian16(1).Fill(3 * sizeof(UINT16));
  for (UINTN start = 0; start <= hostName.size();) {
    const std::string_view label = hostName.substr(start, hostName.find('.', start) - start);
    if (label.size() > kLongestLabel) return {};
    query.Byte(label.size()).Append(ElementBytes(label));
    start += label.size() + 1;
  }
  return query.Byte(0).BigEndian32(kInternetAddress).Take();
}

std::optional<EFI_IPv4_ADDRESS> DNS_AnswerCheck(Bytes query, Bytes message) {
  ByteReader response(message);
  const DnsHeader header(response);
  if (!EchoesQuery(ByteReader(query), header, response)) return std::nullopt;
  for (UINTN answer = 0; answer < header.Answers && !response.AtEnd(); ++answer) {
    response.Skip(sizeof(UINT16));  // The owner, which servers give as a pointer to a name they have sent already.
    const UINT32 kind = response.BigEndian32();
    response.Skip(sizeof(UINT32));  // The time to live.
    const Bytes data = response.Bytes(response.BigEndian16());
    if (kind == kInternetAddress && data.size() == sizeof(EFI_IPv4_ADDRESS)) return ReadAt<EFI_IPv4_ADDRESS>(data, 0);
  }
  ReportDebugMessage(u"no IP answer!");
  return std::nullopt;
}
