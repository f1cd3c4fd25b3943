// The wrappings of a firmware image.
#pragma once

#include "base/bytes.h"

// The image in a capsule file, or all of a file without that header. Empty when a size or an offset reaches past the
// file, or a volume past the image: the flash protocol is told no length, and must never see such a file.
Bytes FirmwareImageOf(Bytes file);

// The capsule file in what the operating system handed over, perhaps behind a header with that GUID; or empty.
Bytes CapsuleFileOf(Bytes delivered, const EFI_GUID& deliveryGuid);

// The first capsule file of this boot; or empty.
Bytes FindCapsuleFirmwareImage();
