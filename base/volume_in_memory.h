#pragma once

#include "base/bytes.h"
#include "platform/uefi/types.h"

// The bytes of the firmware volume on a handle, where it is mapped into memory. Empty for a volume that is not.
Bytes MappedVolume(EFI_HANDLE volume);

// Whether the bytes lie in memory that stays as it is while boot services run: pool, pages or a loaded image. Flash
// that is mapped into memory does not, as an update may rewrite it while its bytes are read.
bool StayInMemory(Bytes bytes);

// Where a volume's files begin, after its header and the extension of the header that it may have.
UINTN FirstFileOffset(Bytes volume);

// What a walk through a volume's files tells of a file's first raw section.
struct RAW_SECTION_IN_VOLUME {
  enum { Absent, InPlace, AskTheVolume } Outcome;
  Bytes Contents;  // when in place
};

// Asks the volume's own protocol wherever the answer takes more than a walk through plain records: a section that may
// hold the raw one packed, a file that is half written or carries a checksum, a large file or section, a file system
// of another kind, or anything that does not add up.
RAW_SECTION_IN_VOLUME FindRawSectionInVolume(Bytes volume, const EFI_GUID& file);
