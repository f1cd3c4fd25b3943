#pragma once

#include <string>

#include "base/pool.h"

struct ZipMember {
  std::u16string Name;
  PoolBuffer Contents;
};

// Inflates the archive's first member, by its local header alone. A failure leaves `member` as it was: EFI_CRC_ERROR
// for damaged data, EFI_BAD_BUFFER_SIZE for a name or sizes that cannot be.
EFI_STATUS UnzipRom(Bytes archive, ZipMember& member);
