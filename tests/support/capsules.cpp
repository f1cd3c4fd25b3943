/*
 * Builds firmware sections, volumes and capsules as byte blobs. Compression, wrapping and hashing
 * are left to command-line tools, which exchange files with this code in a temporary folder that
 * each function creates for itself.
 */
#include "tests/support/capsules.h"

#include "base/byte_writer.h"
#include "board/flash/board_capsule.h"
#include "platform/uefi/firmware_flash.h"
#include "tests/support/folders.h"
#include "tests/support/shell.h"

using tools::Blob;

// The decoded size and the method byte form the section's own header, ahead of the data.
Blob CompressionSection(UINT8 method, UINT32 decodedSize, Bytes data) {
  return tools::Section(EFI_SECTION_COMPRESSION,
                        ByteWriter().LittleEndian32(decodedSize).Byte(method).Append(data).View());
}

Blob LzmaSection(Bytes sections) {
  constexpr UINT8 kLzma = 2;
  const TemporaryFolder folder;
  WriteBinaryFile(folder / "sections", sections);
  // xz replaces its input with a file that has .lzma added to the name.
  RunShell("xz --format=lzma -1 " + folder / "sections");
  return CompressionSection(kLzma, sections.size(), ReadBinaryFile(folder / "sections.lzma"));
}

Blob FlashDriverVolume(const std::vector<Blob>& sections) {
  return tools::FirmwareVolume({tools::FirmwareFile(kFlashDriverFile, EFI_FV_FILETYPE_DRIVER, sections)});
}

Blob MakeCapsule(Bytes volume, const std::string& model, const std::string& version) {
  const TemporaryFolder folder;
  WriteBinaryFile(folder / "volume", volume);
  RunShell(SourcePath("tools/make-capsule ") + folder / "capsule " + folder / "volume " + model + " " + version +
           " 03/20/2018");
  return ReadBinaryFile(folder / "capsule");
}

std::string DigestOfImageIn(Bytes capsule) {
  const TemporaryFolder folder;
  WriteBinaryFile(folder / "image",
                  capsule.subspan(offsetof(board::BOARD_CAPSULE, Image), board::FLASH_CHIP_PROTOCOL::kSize));
  // The digest is the first 64 characters; the file name that sha256sum prints after it is cut
  // off.
  return RunShell("sha256sum " + folder / "image | tr a-f A-F").substr(0, 64);
}
