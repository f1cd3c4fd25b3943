// Looks into a firmware image that is only a buffer, and that nobody has vouched for yet.
#pragma once

#include <functional>
#include <optional>

#include "base/pool.h"

// Bytes of the image, or of something that was unpacked from it.
struct ImagePart {
  Bytes Contents;
  PoolBuffer Unpacked;  // keeps Contents alive
};

// The first such section of that file, without its header. The search follows nested volumes, and compressed and
// GUID-defined sections; what is damaged, too deep or too large counts as not there.
//
// A GUID-defined section is opened by calling whichever protocol it names, which only a trusted image may choose.
// `isTrusted` is asked before each such call.
std::optional<ImagePart> FindSectionInFile(Bytes image, const EFI_GUID& file, UINT8 sectionType,
                                           const std::function<bool()>& isTrusted);

// False when a volume claims to be longer than what is left of the image.
bool VolumesFitImage(Bytes image);
