#include "update/net/ppp/pppoe_frame.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "update/net/diagnostics.h"

namespace {

constexpr UINTN kTagHeaderSize = 4;
constexpr UINTN kLargestDiscoveryPayload = 1484;

bool ReadFrame(ByteReader reader, PPPOE_FRAME& frame) {
  frame.Destination = reader.Read<MacAddress>();
  frame.Source = reader.Read<MacAddress>();
  frame.EtherType = reader.BigEndian16();
  const UINT8 versionType = reader.Byte();
  frame.Code = reader.Read<PppoeCode>();
  frame.SessionId = reader.BigEndian16();
  const UINT16 length = reader.BigEndian16();
  if (reader.Overran()) return Refuse(u"Receive Discovery Packet Size Error");
  if (versionType != kPppoeVersionType) return Refuse(u"Wrong Type: 0x%x", versionType);
  frame.Payload = reader.Bytes(length);
  return !reader.Overran() || Refuse(u"Wrong Length: %d", length);
}

}  // namespace

bool IsPppoeFrame(Bytes bytes) {
  constexpr UINTN kEtherTypeOffset = 12;
  ByteReader reader(bytes);
  reader.Skip(kEtherTypeOffset);
  const UINT16 etherType = reader.BigEndian16();
  return !reader.Overran() && (etherType == kPppoeDiscovery || etherType == kPppoeSession);
}

std::optional<PPPOE_FRAME> PPPOE_FRAME::Parse(Bytes bytes) {
  PPPOE_FRAME frame{};
  return ReadFrame(ByteReader(bytes), frame) ? std::optional(frame) : std::nullopt;
}

SecretBytes PPPOE_FRAME::Serialize() const {
  SecretByteWriter frame;
  frame.Write(Destination).Write(Source).BigEndian16(EtherType);
  frame.Byte(kPppoeVersionType).Write(Code).BigEndian16(SessionId).BigEndian16(Payload.size());
  return frame.Append(Payload).Take();
}

std::optional<PppoeTags> PppoeTags::Parse(Bytes payload) {
  PppoeTags tags;
  for (ByteReader reader(payload); !reader.AtEnd();) {
    const PppoeTag type{reader.BigEndian16()};
    const Bytes value = reader.Bytes(reader.BigEndian16());
    if (reader.Overran() || (type == PppoeTag::EndOfList && !value.empty())) return std::nullopt;
    if (type == PppoeTag::EndOfList) break;
    tags.mTags.push_back({type, value});
  }
  return tags;
}

std::optional<Bytes> PppoeTags::Last(PppoeTag type) const {
  std::optional<Bytes> value;
  for (const PPPOE_TAG& tag : mTags) {
    if (tag.Type == type) value = tag.Value;
  }
  return value;
}

bool PppoeTags::Has(PppoeTag type, Bytes value) const {
  return std::ranges::any_of(mTags,
                             [&](const PPPOE_TAG& tag) { return tag.Type == type && SameBytes(tag.Value, value); });
}

bool PppoeTags::HasError() const {
  return Last(PppoeTag::ServiceNameError) || Last(PppoeTag::AcSystemError) || Last(PppoeTag::GenericError);
}

void PPPOE_AddTag(ByteWriter& payload, PppoeTag type, Bytes value) {
  if (payload.Size() + kTagHeaderSize + value.size() > kLargestDiscoveryPayload) return;
  payload.BigEndian16(static_cast<UINT16>(type)).BigEndian16(value.size()).Append(value);
}
