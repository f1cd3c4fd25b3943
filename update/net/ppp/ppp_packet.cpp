#include "update/net/ppp/ppp_packet.h"

namespace {

constexpr UINTN kMostData = kPppMru - PppPacket::kHeaderSize;

// One count for all protocols and links, so that no late answer passes for a fresh one.
UINT8 gPppIdentifier;

}  // namespace

std::optional<PppPacket> PppPacket::Parse(Bytes bytes) {
  ByteReader reader(bytes);
  const UINT8 code = reader.Byte();
  const UINT8 identifier = reader.Byte();
  const UINT16 length = reader.BigEndian16();
  if (length < kHeaderSize || length > bytes.size()) return std::nullopt;
  return PppPacket{code, identifier, reader.Bytes(length - kHeaderSize), bytes.first(length)};
}

std::optional<PppOptions> ParseOptions(Bytes data) {
  PppOptions options;
  for (ByteReader reader(data); !reader.AtEnd();) {
    const Bytes whole = reader.Bytes(ReadAt<UINT8>(data, reader.Position() + 1));
    if (whole.size() < PppOption::kHeaderSize) return std::nullopt;
    options.push_back({whole[0], whole.subspan(PppOption::kHeaderSize), whole});
  }
  return options;
}

void AppendOption(ByteWriter& options, UINT8 type, Bytes value) {
  options.Byte(type).Byte(PppOption::kHeaderSize + value.size()).Append(value);
}

void PppOutput::Request(PppProtocol protocol, UINT8 code, Bytes data, UINTN paddedTo) const {
  Send(protocol, code, ++gPppIdentifier, data, paddedTo);
}

void PppOutput::Send(PppProtocol protocol, UINT8 code, UINT8 identifier, Bytes data, UINTN paddedTo) const {
  if (data.size() > kMostData) return;
  const UINTN length = PppPacket::kHeaderSize + data.size();
  SecretByteWriter payload;  // it may carry the password
  payload.BigEndian16(static_cast<UINT16>(protocol)).Byte(code).Byte(identifier).BigEndian16(length).Append(data);
  mSink(payload.Fill(std::max(paddedTo, length) - length).View());
}

void PppOutput::Quote(PppProtocol protocol, UINT8 code, UINT8 identifier, Bytes quoted) const {
  Send(protocol, code, identifier, quoted.first(std::min(quoted.size(), kMostData)));
}
