#include <zlib.h>

#include "base/byte_reader.h"
#include "tests/bench/figures.h"
#include "tests/support/net_client.h"

namespace {

void InflateAndSum(Bytes archive, MutableBytes image) {
  const UINTN start = 30 + ReadAt<UINT16>(archive, 26) + ReadAt<UINT16>(archive, 28);
  z_stream stream{.next_in = const_cast<UINT8*>(&archive[start]),
                  .avail_in = static_cast<UINT32>(archive.size() - start),
                  .next_out = image.data(),
                  .avail_out = static_cast<UINT32>(image.size())};
  inflateInit2(&stream, -MAX_WBITS);
  inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  EXPECT_EQ(crc32(0, image.data(), image.size()), ReadAt<UINT32>(archive, 14));
}

TEST_F(NetClient, DownloadsSixteenMebibytesInTwiceTheTimeOfZlibAlone) {
  std::vector<UINT8> image = Image(16 << 20);
  const std::vector<UINT8> archive = MakeZip("NEW.CAP", image);
  mNetwork.Serve("/new.zip", archive);
  ASSERT_EQ(Connect(), EFI_SUCCESS);
  // The first two downloads grow this process's heap page by page (the second holds the first's image while it makes
  // its own), while zlib's side writes into an image that is there already. A board's memory is there from the start.
  for (int untimed = 0; untimed < 2; ++untimed) ASSERT_EQ(Download(), EFI_SUCCESS);
  const std::vector<double> seconds =
      MediansInTurns(11, {[&] { return SecondsFor([&] { InflateAndSum(archive, image); }); },
                          [&] { return SecondsFor([&] { EXPECT_EQ(Download(), EFI_SUCCESS); }); }});
  ReportFigure("download and unpack 16 MiB / zlib alone", seconds[1] / seconds[0], 1.3);
}

}  // namespace
