#include "engine/text/screen/bgrt.h"

#include <algorithm>
#include <numeric>

#include "base/protocols.h"
#include "engine/text/screen/post_images.h"
#include "platform/uefi/acpi.h"

BGRT_TABLE* gBgrtTable;
UINTN gBgrtTableKey;

namespace {

constexpr UINTN kLeastImageBuffer = 4 * 1024 * 1024;

struct [[gnu::packed]] LOGO_BMP_HEADER {
  char Type[2] = {'B', 'M'};
  UINT32 FileSize;
  UINT32 Reserved = 0;
  UINT32 PixelOffset = 54;
  UINT32 InfoSize = 40;
  UINT32 Width;
  UINT32 Height;
  UINT16 Planes = 1;
  UINT16 BitsPerPixel = 24;
  UINT32 Compression = 0;
  UINT32 ImageSize;
  UINT32 Unused[4] = {};
};
static_assert(sizeof(LOGO_BMP_HEADER) == 54);

BGRT_TABLE gTable;
PoolBuffer gLogoImage;

void UpdateChecksum(BGRT_TABLE& table) {
  const Bytes bytes = BytesOf(table);
  table.Header.Checksum = static_cast<UINT8>(table.Header.Checksum - std::accumulate(bytes.begin(), bytes.end(), 0));
}

BGRT_TABLE BgrtBuildTable(const void* image, UINTN x, UINTN y) {
  BGRT_TABLE table{
      .Header = {.Signature = {'B', 'G', 'R', 'T'},
                 .Length = sizeof(BGRT_TABLE),
                 .Revision = 1,
                 .Checksum = 0,
                 .OemId = {'T', 'O', 'R', 'V', 'I', 'K'},
                 .OemTableId = "N U V ",
                 .OemRevision = 1,
                 .CreatorId = {'N', 'U', 'V', ' '},
                 .CreatorRevision = 1},
      .Version = 1,
      .Displayed = 1,
      .ImageType = 0,
      .ImageAddress = reinterpret_cast<UINTN>(image),
      .ImageOffsetX = static_cast<UINT32>(x),
      .ImageOffsetY = static_cast<UINT32>(y),
  };
  UpdateChecksum(table);
  return table;
}

// The firmware installs a copy, so every change means installing again.
void Publish() {
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  const bool installed = acpi && !EFI_ERROR(acpi->InstallAcpiTable(acpi, &gTable, sizeof(gTable), &gBgrtTableKey));
  gBgrtTable = installed ? &gTable : nullptr;
  if (!installed) gLogoImage = {};
}

bool Withdraw() {
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  return gBgrtTable && acpi && !EFI_ERROR(acpi->UninstallAcpiTable(acpi, gBgrtTableKey));
}

}  // namespace

PoolBuffer LogoCaptureBmp() {
  const ScreenCapture logo = GopReadRect(LogoBounds());
  if (logo.Pixels.empty()) return {};
  const auto [width, height] = logo.Size;
  const UINTN rowBytes = AlignUp(width * 3, 4);
  const LOGO_BMP_HEADER header{.FileSize = static_cast<UINT32>(sizeof(LOGO_BMP_HEADER) + rowBytes * height),
                               .Width = static_cast<UINT32>(width),
                               .Height = static_cast<UINT32>(height),
                               .ImageSize = static_cast<UINT32>(rowBytes * height)};
  auto file = PoolBuffer::Allocate(std::max(UINTN{header.FileSize}, kLeastImageBuffer));
  if (!file) return {};

  CopyBytes(file.Span(), BytesOf(header));
  for (UINTN row = 0; row < height; ++row) {
    UINT8* out = &file[sizeof(header) + (height - 1 - row) * rowBytes];
    for (const EFI_GRAPHICS_OUTPUT_BLT_PIXEL pixel : logo.Pixels.Span().subspan(row * width, width)) {
      *out++ = pixel.Blue;
      *out++ = pixel.Green;
      *out++ = pixel.Red;
    }
  }
  return file;
}

void BgrtInstall(PoolBuffer image, UINTN x, UINTN y) {
  BgrtUninstall();
  if (image.empty() || gBgrtTable) return;
  gLogoImage = std::move(image);
  gTable = BgrtBuildTable(gLogoImage.data(), x, y);
  Publish();
}

void BgrtInvalidateLogo() {
  if (!gBgrtTable) return;
  gTable.Displayed = 0;
  UpdateChecksum(gTable);
  if (Withdraw()) Publish();
}

void BgrtUninstall() {
  if (!Withdraw()) return;
  gBgrtTable = nullptr;
  gLogoImage = {};
}
