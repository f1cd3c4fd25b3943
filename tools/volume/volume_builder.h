#pragma once

#include <vector>

#include "base/bytes.h"
#include "platform/uefi/firmware_volume.h"
#include "tools/hii/blob.h"

namespace tools {

Blob Section(UINT8 type, Bytes contents);
Blob FreeformSection(const EFI_GUID& subType, Bytes contents);
// A driver's dependency expression that is always true.
Blob AlwaysReadySection();

// Sections one after another, as a file or an enclosing section holds them.
Blob SectionRun(const std::vector<Blob>& sections);

Blob FirmwareFile(const EFI_GUID& name, UINT8 type, const std::vector<Blob>& sections);
Blob FirmwareVolume(const std::vector<Blob>& files);

}  // namespace tools
