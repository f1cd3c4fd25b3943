// Whatever a file, a download or a capsule holds, the search for its driver ends, and what it gives can be read.
#include <cstdlib>
#include <numeric>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "platform/uefi/capsule.h"
#include "platform/uefi/firmware_flash.h"
#include "platform/uefi/firmware_volume.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/capsules.h"
#include "tests/support/machine.h"
#include "update/capsule.h"
#include "update/volume_walker.h"

namespace {

void Search(Bytes file) {
  const Bytes image = FirmwareImageOf(file);
  const auto header = ReadAt<EFI_CAPSULE_HEADER>(file, 0);
  const bool overstated = header.CapsuleGuid == FIRMWARE_CAPSULE_HEADER::kGuid && header.CapsuleImageSize > file.size();
  if (overstated && !image.empty()) std::abort();

  if (const auto driver = FindSectionInFile(image, kFlashDriverFile, EFI_SECTION_PE32, [] { return false; })) {
    [[maybe_unused]] const volatile UINT8 sum =
        std::accumulate(driver->Contents.begin(), driver->Contents.end(), UINT8{0});
  }
}

}  // namespace

Seeds MakeSeeds() {
  using namespace tools;
  const Blob driver = Section(EFI_SECTION_PE32, Blob(40, 'd'));
  const Blob lzma = LzmaSection(driver);
  const Blob volume = FlashDriverVolume({CompressionSection(0, lzma.size(), lzma)});
  const Blob nested = FirmwareFile({}, EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE,
                                   {LzmaSection(Section(EFI_SECTION_FIRMWARE_VOLUME_IMAGE, volume))});
  constexpr UINT16 kOffset = sizeof(FIRMWARE_CAPSULE_HEADER);
  const FIRMWARE_CAPSULE_HEADER header{
      {FIRMWARE_CAPSULE_HEADER::kGuid, kOffset, 0, static_cast<UINT32>(kOffset + volume.size())}, kOffset};
  return {driver, lzma, nested, ByteWriter().Write(header).Append(volume).Take()};
}

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  static const Machine machine;
  const Bytes input(data, size);
  Search(input);
  Search(CapsuleFileOf(input, ReadAt<EFI_GUID>(input, 0)));
  // A fuzzer would be long in guessing the headers that lead to the files and the sections.
  Search(tools::FirmwareVolume({{input.begin(), input.end()}}));
  Search(FlashDriverVolume({{input.begin(), input.end()}}));
  return 0;
}
