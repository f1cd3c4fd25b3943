#include "update/volume_walker.h"

#include <gtest/gtest.h>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/protocols.h"
#include "platform/uefi/capsule.h"
#include "platform/uefi/firmware_flash.h"
#include "platform/uefi/section_decoders.h"
#include "tests/support/capsules.h"
#include "tests/support/machine.h"
#include "update/capsule.h"

namespace {

using namespace tools;

constexpr EFI_GUID kOtherFile = Guid("11111111-2222-3333-4444-555555555555");
constexpr EFI_GUID kEnvelope = Guid("AAAAAAAA-2222-3333-4444-555555555555");
constexpr UINT16 kEnvelopeHeaderSize = 24;
constexpr UINTN kFirstFile = 72;
constexpr UINTN kLzmaSizeOffset = 14;

const Blob kDriver(300, 'd');

Blob DriverSection() { return Section(EFI_SECTION_PE32, kDriver); }

Blob Envelope(Bytes sections, UINT16 dataOffset = kEnvelopeHeaderSize) {
  ByteWriter body;
  return Section(EFI_SECTION_GUID_DEFINED,
                 body.Write(kEnvelope).LittleEndian16(dataOffset).Fill(2).Append(sections).View());
}

Blob Nested(Bytes volume) {
  const Blob section = Section(EFI_SECTION_FIRMWARE_VOLUME_IMAGE, volume);
  return FirmwareVolume({FirmwareFile(kOtherFile, EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE, {section})});
}

Blob Joined(Bytes first, Bytes second) { return ByteWriter().Append(first).Append(second).Take(); }

template <typename T>
Blob Patched(Blob blob, UINTN offset, T value) {
  CopyBytes(MutableBytes(blob).subspan(offset), BytesOf(value));
  return blob;
}

struct VolumeWalker : testing::Test, EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL {
  VolumeWalker() : EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL{Extract} {
    EFI_HANDLE handle = nullptr;
    Ignore(InstallProtocol(handle, kEnvelope, static_cast<This>(this)));
  }

  static EFI_STATUS EFIAPI Extract(This self, const void* section, void** result, UINTN* size, UINT32* authentication) {
    const Bytes whole(static_cast<const UINT8*>(section), static_cast<const EFI_COMMON_SECTION_HEADER*>(section)->Size);
    PoolBuffer contents = PoolBuffer::CopyOf(whole.subspan(ReadAt<UINT16>(whole, 20)));
    *size = contents.size();
    *result = contents.Release();
    *authentication = static_cast<const VolumeWalker*>(self)->Authentication;
    return EFI_SUCCESS;
  }

  bool FindsDriverIn(Bytes file) {
    const UINTN blocks = machine.Pool().BlocksInUse();
    auto found =
        FindSectionInFile(FirmwareImageOf(file), kFlashDriverFile, EFI_SECTION_PE32, [this] { return Trusted; });
    const bool right = found && SameBytes(found->Contents, kDriver);
    EXPECT_EQ(found.has_value(), right);
    found.reset();
    EXPECT_EQ(machine.Pool().BlocksInUse(), blocks);
    return right;
  }

  Machine machine;
  UINT32 Authentication = 0;
  bool Trusted = true;
};

TEST_F(VolumeWalker, FindsTheDriverHoweverItIsWrapped) {
  const Blob plain = FlashDriverVolume({Section(EFI_SECTION_RAW, Blob(5)), DriverSection()});
  const Blob lzma = LzmaSection(DriverSection());
  const Blob largeSection =
      ByteWriter().LittleEndian32(0x10FFFFFF).LittleEndian32(8 + kDriver.size()).Append(kDriver).Take();
  const EFI_FFS_FILE_HEADER large{.Name = kFlashDriverFile, .Type = EFI_FV_FILETYPE_DRIVER, .Attributes = 1};
  const Blob largeFile = ByteWriter().Write(large).LittleEndian64(32 + largeSection.size()).Append(largeSection).Take();
  const Blob extension = ByteWriter().Write(kOtherFile).LittleEndian32(21).Byte(0).Take();
  const Blob driverFile = FirmwareFile(kFlashDriverFile, EFI_FV_FILETYPE_DRIVER, {DriverSection()});

  const std::pair<const char*, Blob> images[] = {
      {"plain", plain},
      {"in a capsule", MakeCapsule(plain)},
      {"at 64 KiB", Joined(Blob(0x10000, 0xFF), plain)},
      {"in a second volume", Joined(FirmwareVolume({}), plain)},
      {"behind an extended header", Patched(FirmwareVolume({extension, driverFile}), 52, UINT16{kFirstFile})},
      {"with large headers", FirmwareVolume({largeFile})},
      {"stored", FlashDriverVolume({CompressionSection(EFI_NOT_COMPRESSED, 304, DriverSection())})},
      {"LZMA that states its size", FlashDriverVolume({Patched(lzma, kLzmaSizeOffset, UINT64{304})})},
      {"LZMA with a huge dictionary", FlashDriverVolume({Patched(lzma, 10, ~UINT32{0})})},
      {"behind damaged LZMA", FlashDriverVolume({CompressionSection(2, 9, Blob(13)), DriverSection()})},
      {"LZMA, GUID-defined, nested", Nested(FlashDriverVolume({Envelope(lzma)}))},
  };
  for (const auto& [name, image] : images) EXPECT_TRUE(FindsDriverIn(image)) << name;
}

TEST_F(VolumeWalker, UsesThePlatformsDecoderForStandardCompression) {
  using Decoder = EFI_DECOMPRESS_PROTOCOL;
  struct Inverter {
    static EFI_STATUS EFIAPI GetInfo(Decoder*, const void*, UINT32 size, UINT32* resultSize, UINT32* scratchSize) {
      *resultSize = *scratchSize = size;
      return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Run(Decoder*, const void* source, UINT32 size, void* result, UINT32, void*, UINT32) {
      std::transform(static_cast<const UINT8*>(source), static_cast<const UINT8*>(source) + size,
                     static_cast<UINT8*>(result), std::bit_not{});
      return EFI_SUCCESS;
    }
  };
  Blob packed = DriverSection();
  for (UINT8& byte : packed) byte = ~byte;
  const Blob image = FlashDriverVolume({CompressionSection(EFI_STANDARD_COMPRESSION, packed.size(), packed)});
  EXPECT_FALSE(FindsDriverIn(image));
  static Decoder decoder{Inverter::GetInfo, Inverter::Run};
  Ignore(InstallProtocol(decoder));
  EXPECT_TRUE(FindsDriverIn(image));
}

TEST_F(VolumeWalker, GivesUpOnWhatIsDamagedTooDeepOrTooLarge) {
  const Blob plain = FlashDriverVolume({DriverSection()});
  const Blob capsule = MakeCapsule(plain);
  const Blob lzma = LzmaSection(DriverSection());
  Blob deepSections = DriverSection();
  Blob deepVolumes = plain;
  for (int i = 0; i < 40; ++i) {
    deepSections = CompressionSection(EFI_NOT_COMPRESSED, deepSections.size(), deepSections);
    deepVolumes = Nested(deepVolumes);
  }

  const std::pair<const char*, Blob> images[] = {
      {"a raw file", FirmwareVolume({FirmwareFile(kFlashDriverFile, EFI_FV_FILETYPE_RAW, {DriverSection()})})},
      {"an empty volume", Patched(plain, 32, UINT64{0})},
      {"a volume past the end", Joined(plain, Patched(plain, 32, UINT64{4097}))},
      {"an empty file", FirmwareVolume({Blob(24), Blob(24)})},
      {"a file past its volume", Patched(plain, kFirstFile + 20, UINT16{5000})},
      {"an empty section", FlashDriverVolume({Blob(4), DriverSection()})},
      {"erased sections", FlashDriverVolume({Blob(16, 0xFF), DriverSection()})},
      {"a section past its file", FlashDriverVolume({Patched(DriverSection(), 0, UINT16{305})})},
      {"data past its envelope", FlashDriverVolume({Envelope(DriverSection(), 400)})},
      {"deep sections", FlashDriverVolume({deepSections})},
      {"deep volumes", deepVolumes},
      {"LZMA that is cut", FlashDriverVolume({Patched(lzma, 0, static_cast<UINT16>(lzma.size() - 3))})},
      {"LZMA shorter than stated", FlashDriverVolume({Patched(lzma, 4, UINT32{400})})},
      {"LZMA longer than stated", FlashDriverVolume({Patched(lzma, 4, UINT32{200})})},
      {"LZMA of 4 GiB", FlashDriverVolume({Patched(lzma, kLzmaSizeOffset, UINT64{0xFFFFFFF0})})},
      {"a cut capsule", Blob(capsule.begin(), capsule.end() - 1)},
      {"a header past the capsule", Patched(capsule, 16, ~UINT32{0})},
      {"an image past the capsule", Patched(capsule, 24, UINT32{40})},
      {"a volume behind the capsule", Patched(capsule, 24, UINT32{80})},
  };
  for (const auto& [name, image] : images) EXPECT_FALSE(FindsDriverIn(image)) << name;
  EXPECT_LT(machine.Pool().PeakBytes(), 8U << 20);
}

TEST_F(VolumeWalker, TakesNothingFromAnEnvelopeThatFailsItsTestOrIsNotTrusted) {
  const Blob image = FlashDriverVolume({Envelope(DriverSection())});
  const Blob besideADriver = FlashDriverVolume({Envelope(DriverSection()), DriverSection()});
  Authentication = EFI_AUTH_STATUS_TEST_FAILED;
  EXPECT_FALSE(FindsDriverIn(image));
  EXPECT_FALSE(FindsDriverIn(besideADriver));
  Authentication = 0;
  Trusted = false;
  EXPECT_FALSE(FindsDriverIn(image));
}

}  // namespace
