#include "engine/text/screen/bgrt.h"

#include <algorithm>
#include <numeric>

#include "base/protocols.h"
#include "engine/text/images/bmp_file.h"
#include "engine/text/screen/post_images.h"
#include "platform/uefi/acpi.h"

BGRT_TABLE* gBgrtTable;
UINTN gBgrtTableKey;

namespace {

constexpr UINTN kLeastImageBuffer = 4 * 1024 * 1024;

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

// The copy that the operating system will read; null where the firmware offers no way to it.
BGRT_TABLE* InstalledCopy() {
  auto* tables = LocateProtocol<EFI_ACPI_SDT_PROTOCOL>();
  if (!tables) return nullptr;
  ACPI_TABLE_HEADER* table = nullptr;
  UINT32 version = 0;
  UINTN key = 0;
  for (UINTN index = 0; !EFI_ERROR(tables->GetAcpiTable(index, &table, &version, &key)); ++index) {
    if (key == gBgrtTableKey && std::ranges::equal(table->Signature, gTable.Header.Signature) &&
        table->Length == sizeof(BGRT_TABLE)) {
      return reinterpret_cast<BGRT_TABLE*>(table);
    }
  }
  return nullptr;
}

// Four pixels make twelve bytes of a row, written as two words.
UINT8* WriteFourPixels(UINT8* out, const EFI_GRAPHICS_OUTPUT_BLT_PIXEL* pixels) {
  UINT32 words[4];
  __builtin_memcpy(words, pixels, sizeof(words));
  constexpr UINT64 kColor = 0xFFFFFF;
  const UINT64 low = (words[0] & kColor) | (words[1] & kColor) << 24 | UINT64{words[2]} << 48;
  const UINT32 high = (words[2] >> 16 & 0xFF) | words[3] << 8;
  __builtin_memcpy(out, &low, sizeof(low));
  __builtin_memcpy(out + sizeof(low), &high, sizeof(high));
  return out + 12;
}

// The end of the file's block when the file leaves room for the pixels there, else a block of their own; null when
// there is none.
EFI_GRAPHICS_OUTPUT_BLT_PIXEL* PlaceLogo(const PoolBuffer& file, UINTN fileSize, UINTN pixels,
                                         PoolArray<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>& ownBlock) {
  using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;
  const UINTN room = file.size() - std::min(file.size(), pixels * sizeof(Pixel));
  const UINTN at = room - room % alignof(Pixel);
  if (at >= fileSize) return reinterpret_cast<Pixel*>(&file[at]);
  ownBlock = PoolArray<Pixel>::AllocateUnfilled(pixels);
  return ownBlock.data();
}

}  // namespace

// Each byte of the file is written once: the header, the rows with their padding, and the zeros after them. The logo
// is read back into the end of the block, which the zeros overwrite, unless the file leaves no room for it there.
PoolBuffer LogoCaptureBmp() {
  using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;
  const ScreenRect box = LogoBounds();
  const UINTN width = box.Width;
  const UINTN height = box.Height;
  if (width * height == 0) return {};
  constexpr UINT16 kBitsPerPixel = 24;
  const UINTN rowBytes = BMP_FILE_HEADER::RowBytes(static_cast<UINT32>(width), kBitsPerPixel);
  const auto header = BMP_FILE_HEADER::For(static_cast<UINT32>(width), static_cast<UINT32>(height), kBitsPerPixel);
  auto file = PoolBuffer::AllocateUnfilled(std::max(UINTN{header.FileSize}, kLeastImageBuffer));
  if (!file) return {};

  PoolArray<Pixel> ownBlock;
  Pixel* logo = PlaceLogo(file, header.FileSize, width * height, ownBlock);
  if (!logo || EFI_ERROR(GopReadRectInto(logo, box))) return {};

  CopyBytes(file.Span(), BytesOf(header));
  for (UINTN row = 0; row < height; ++row) {
    UINT8* out = &file[sizeof(header) + (height - 1 - row) * rowBytes];
    const Pixel* pixel = &logo[row * width];
    const Pixel* const end = pixel + width;
    for (; end - pixel >= 4; pixel += 4) out = WriteFourPixels(out, pixel);
    for (; pixel != end; ++pixel) {
      *out++ = pixel->Blue;
      *out++ = pixel->Green;
      *out++ = pixel->Red;
    }
    for (UINTN padding = rowBytes - width * 3; padding != 0; --padding) *out++ = 0;
  }
  __builtin_memset(&file[header.FileSize], 0, file.size() - header.FileSize);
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
  // An operating system reads the first such table, so ours keeps its place before any installed after it.
  if (BGRT_TABLE* installed = InstalledCopy()) {
    *installed = gTable;
    return;
  }
  if (Withdraw()) Publish();
}

void BgrtUninstall() {
  if (!Withdraw()) return;
  gBgrtTable = nullptr;
  gLogoImage = {};
}
