#include "update/lzma_section.h"

#include <lzma.h>

#include <algorithm>

#include "base/byte_reader.h"

namespace {

struct [[gnu::packed]] LzmaHeader {
  static constexpr UINT64 kUnknownSize = ~UINT64{0};

  UINT8 Properties;
  UINT32 DictionarySize;
  UINT64 DecodedSize;
};
static_assert(sizeof(LzmaHeader) == 13);

// Until the decoder has taken all of the input, has finished, or is stuck.
lzma_ret Feed(lzma_stream& stream, Bytes input) {
  stream.next_in = input.data();
  stream.avail_in = input.size();
  lzma_ret outcome = LZMA_OK;
  while (outcome == LZMA_OK && stream.avail_in != 0) outcome = lzma_code(&stream, LZMA_RUN);
  return outcome;
}

}  // namespace

std::optional<UINT32> LzmaDecodedSize(Bytes data) {
  const UINT64 size = ReadAt<LzmaHeader>(data, 0).DecodedSize;
  return size != LzmaHeader::kUnknownSize ? std::optional(static_cast<UINT32>(size)) : std::nullopt;
}

bool LzmaDecode(Bytes data, MutableBytes result) {
  ByteReader reader(data);
  auto header = reader.Read<LzmaHeader>();
  if (reader.AtEnd()) return false;
  // The decoder allocates what the header asks for, and no match can reach further back than the result is long.
  header.DictionarySize = std::min(UINTN{header.DictionarySize}, result.size());

  lzma_stream stream = LZMA_STREAM_INIT;
  stream.next_out = result.data();
  stream.avail_out = result.size();
  const bool decoded = lzma_alone_decoder(&stream, UINT64_MAX) == LZMA_OK && Feed(stream, BytesOf(header)) == LZMA_OK &&
                       Feed(stream, reader.Rest()) == LZMA_STREAM_END && stream.avail_out == 0;
  lzma_end(&stream);
  return decoded;
}
