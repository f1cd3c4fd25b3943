// Whatever an archive holds, what comes out of it has the checksum that its header names.
#include <zlib.h>

#include <cstdlib>

#include "base/byte_reader.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/machine.h"
#include "tests/support/network.h"
#include "update/net/zip_archive.h"

// A refused archive must leave the member without contents; an accepted one must match its
// checksum.
extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, size_t size) {
  static Machine machine;
  machine.Firmware().DebugOutput.clear();
  // Where a ZIP local header keeps the CRC-32. It is read from the start of the input, so an
  // accepted member must have its header there.
  constexpr UINTN kChecksumOffset = 14;
  const Bytes archive(data, size);
  ZipMember member;
  const bool sound = EFI_ERROR(UnzipRom(archive, member)) ? !member.Contents
                                                          : crc32(0, member.Contents.data(), member.Contents.size()) ==
                                                                ReadAt<UINT32>(archive, kChecksumOffset);
  if (!sound) std::abort();
  return 0;
}

Seeds MakeSeeds() { return {MakeZip("NEW.CAP", std::vector<UINT8>(500, 'x'))}; }
