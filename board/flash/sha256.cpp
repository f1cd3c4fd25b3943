/*
 * Computes SHA-256 over a message that is whole in memory. Full blocks are absorbed straight from
 * the caller's bytes, and only the remainder is copied into a padded tail that goes through the
 * same AbsorbBlocks. The state carries over from block to block, so they must be absorbed in
 * order.
 */
#include "board/flash/sha256.h"

#include <bit>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace board {
namespace {

using State = std::array<UINT32, 8>;

constexpr UINTN kBlockSize = 64;
constexpr State kInitialState = {0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A,
                                 0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19};
constexpr UINT32 kRoundConstants[64] = {
    0x428A2F98, 0x71374491, 0xB5C0FBCF, 0xE9B5DBA5, 0x3956C25B, 0x59F111F1, 0x923F82A4, 0xAB1C5ED5,
    0xD807AA98, 0x12835B01, 0x243185BE, 0x550C7DC3, 0x72BE5D74, 0x80DEB1FE, 0x9BDC06A7, 0xC19BF174,
    0xE49B69C1, 0xEFBE4786, 0x0FC19DC6, 0x240CA1CC, 0x2DE92C6F, 0x4A7484AA, 0x5CB0A9DC, 0x76F988DA,
    0x983E5152, 0xA831C66D, 0xB00327C8, 0xBF597FC7, 0xC6E00BF3, 0xD5A79147, 0x06CA6351, 0x14292967,
    0x27B70A85, 0x2E1B2138, 0x4D2C6DFC, 0x53380D13, 0x650A7354, 0x766A0ABB, 0x81C2C92E, 0x92722C85,
    0xA2BFE8A1, 0xA81A664B, 0xC24B8B70, 0xC76C51A3, 0xD192E819, 0xD6990624, 0xF40E3585, 0x106AA070,
    0x19A4C116, 0x1E376C08, 0x2748774C, 0x34B0BCB5, 0x391C0CB3, 0x4ED8AA4A, 0x5B9CCA4F, 0x682E6FF3,
    0x748F82EE, 0x78A5636F, 0x84C87814, 0x8CC70208, 0x90BEFFFA, 0xA4506CEB, 0xBEF9A3F7, 0xC67178F2};

void Absorb(State& state, Bytes block) {
  using std::rotr;

  UINT32 w[64];
  ByteReader words(block);
  for (int i = 0; i < 16; ++i) w[i] = words.BigEndian32();
  // Each new word draws on words up to 16 places back, so the schedule has to be filled upwards.
  for (int i = 16; i < 64; ++i) {
    const UINT32 s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const UINT32 s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }

  State next = state;
  for (int i = 0; i < 64; ++i) {
    const auto [a, b, c, d, e, f, g, h] = next;
    const UINT32 t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRoundConstants[i] + w[i];
    const UINT32 t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    // The bindings above are copies, so next can be replaced while they are read. Six values just
    // move along one place.
    next = {t1 + t2, a, b, c, d + t1, e, f, g};
  }
  // Adding to the old state, not replacing it, chains this block to those before.
  for (UINTN i = 0; i < state.size(); ++i) state[i] += next[i];
}

// Returns what is left, which is less than a block.
Bytes AbsorbBlocks(State& state, Bytes bytes) {
  for (; bytes.size() >= kBlockSize; bytes = bytes.subspan(kBlockSize)) Absorb(state, bytes.first(kBlockSize));
  return bytes;
}

}  // namespace

std::array<UINT8, 32> Sha256(Bytes message) {
  State state = kInitialState;
  ByteWriter tail;
  // The tail needs room for the marker byte and a 64-bit length. A remainder of 3 bytes takes 12
  // and fills up to one block, while 60 bytes take 69 and need two.
  tail.Append(AbsorbBlocks(state, message)).Byte(0x80).Fill(sizeof(UINT64)).Align(kBlockSize);
  // The length counts bits and is stored big-endian in the last eight bytes: 3 bytes give 24.
  tail.Patch(tail.Size() - sizeof(UINT64), __builtin_bswap64(message.size() * 8));
  AbsorbBlocks(state, tail.View());

  for (UINT32& word : state) word = __builtin_bswap32(word);
  return std::bit_cast<std::array<UINT8, 32>>(state);
}

}  // namespace board
