/*
 * Feeds hand-built NVAR images to NvarGetVariable and compares the bytes it finds for one name and
 * GUID. The helpers build single records, the table of cases strings them together, and the loop
 * adds erased space and the GUID table behind them.
 */
#include "engine/core/variables/nvar_store.h"

#include <gtest/gtest.h>

#include <numeric>

#include "tools/hii/blob.h"

using namespace std::literals;
using tools::Blob;
using tools::Pack;

namespace {

constexpr EFI_GUID kWanted = Guid("11111111-2222-3333-4444-555555555555");
constexpr EFI_GUID kOther = Guid("99999999-2222-3333-4444-555555555555");

// Spelt out byte by byte, so that a mistake in NVAR_RECORD shows.
Blob Record(UINT8 flags, const Blob& body, UINT32 next = 0xFFFFFF) {
  // The header takes 10 bytes: signature, 16-bit size, and a 32-bit word with the 24-bit next
  // offset below the flags.
  return Pack(Blob{'N', 'V', 'A', 'R'}, static_cast<UINT16>(10 + body.size()), next | UINT32{flags} << 24, body);
}

// "Var", by entry 1 of the GUID table. It is 16 bytes long.
Blob Named(UINT8 value, UINT8 flags = 0x82, UINT32 next = 0xFFFFFF) {
  return Record(flags, Pack(UINT8{1}, "Var"sv, value), next);
}

Blob Checksummed(UINT8 value, UINT8 error) {
  Blob record = Record(0x92, Pack(UINT8{1}, "Var"sv, value, Blob{1, 0, 4, 0}));
  // Makes the size byte and the bytes from the flags onward add up to error modulo 256, so 0 is a
  // valid checksum. Byte 17 is still zero while the sum is taken.
  record[17] = error - std::accumulate(record.begin() + 9, record.end(), record[4]);
  return record;
}

TEST(NvarStore, FindsTheNewestValidValue) {
  const Blob other = Record(0x82, Pack(UINT8{0}, "Var"sv, UINT8{9}));
  // Next offsets count from their own record: in the chain, 16 leads from 0 to 16, and 11 leads on
  // to 27.
  const struct {
    const char* Name;
    Blob Records;
    Blob Expected;
  } cases[] = {
      {"by the GUID table", Pack(other, Named(1)), {1}},
      {"inline GUID and wide name", Record(0x84, Pack(kWanted, u"Var"sv, Blob{1, 2})), {1, 2}},
      {"longer name", Record(0x82, Pack(UINT8{1}, "Vars"sv, UINT8{9})), {}},
      {"erased and uncommitted", Pack(other, Named(8, 0xFF), Named(9, 0x02), Named(1)), {1}},
      {"chain", Pack(Named(1, 0x82, 16), Record(0x88, {2}, 11), Record(0x88, {3, 4})), {3, 4}},
      {"chain into rubbish", Pack(Named(1, 0x82, 16), Blob(20, 0x55)), {1}},
      {"chain to itself", Named(1, 0x82, 0), {}},
      {"checksum", Pack(other, Checksummed(9, 1), Checksummed(1, 0)), {1}},
      {"extended header beyond the record", Pack(other, Record(0x92, Pack(UINT8{1}, "Var"sv, UINT16{500}))), {}},
      {"GUID index beyond the table", Record(0x82, Pack(UINT8{200}, "Var"sv, UINT8{9})), {}},
      {"a record without a body ends the walk", Pack(other, Record(0x82, {}), Named(1)), {}},
      {"an invalid first record empties the store", Pack(Named(9, 0xFF), Named(1)), {}},
  };
  for (const auto& test : cases) {
    // The GUID table is read backwards from the image's end, so index 0 is kOther and index 1 is
    // kWanted.
    const Blob image = Pack(test.Records, Blob(8, 0xFF), kWanted, kOther);
    EXPECT_EQ(Pack(NvarGetVariable(image, u"Var", kWanted).value_or(Bytes())), test.Expected) << test.Name;
  }
}

}  // namespace
