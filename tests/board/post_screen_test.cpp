#include "board/post/post_screen.h"

#include <gmock/gmock.h>

#include <numeric>

#include "base/protocols.h"
#include "tests/support/acpi_tables.h"
#include "tests/support/machine.h"

namespace {

template <typename Table>
void Install(Table table, const char (&signature)[5]) {
  std::copy_n(signature, 4, table.Header.Signature);
  table.Header.Length = sizeof(Table);
  table.Header.Checksum = 0;
  const Bytes bytes = BytesOf(table);
  table.Header.Checksum = static_cast<UINT8>(-std::accumulate(bytes.begin(), bytes.end(), 0));
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  UINTN key = 0;
  ASSERT_EQ(acpi->InstallAcpiTable(acpi, &table, sizeof(table), &key), EFI_SUCCESS);
}

struct PlainTable {
  ACPI_TABLE_HEADER Header;
};

// The firmware describes the logo that it showed before the board started; an operating system must not find that.
TEST(BoardPostScreen, TheFirmwaresLogoTableIsGoneBeforeTheDriverStarts) {
  Machine machine;
  const AcpiTables acpi;
  Install(PlainTable{}, "FACP");
  Install(BGRT_TABLE{.Version = 1, .Displayed = 1}, "BGRT");
  Install(PlainTable{}, "SSDT");
  machine.PrepareBoard();
  EXPECT_THAT(acpi.Signatures(), testing::ElementsAre("FACP", "SSDT"));
}

}  // namespace
