// Firmware images for the update utility.
#pragma once

#include <string>

#include "tools/volume/volume_builder.h"

tools::Blob CompressionSection(UINT8 method, UINT32 decodedSize, Bytes data);
// Compressed by xz.
tools::Blob LzmaSection(Bytes sections);

// A volume whose flash driver's file holds these sections.
tools::Blob FlashDriverVolume(const std::vector<tools::Blob>& sections);

// As the demonstration board's maker would wrap it.
tools::Blob MakeCapsule(Bytes volume, const std::string& model = "VANTA-K100Q-X-R2",
                        const std::string& version = "1003");

// What the board's trace says its flash chip holds once the capsule is written.
std::string DigestOfImageIn(Bytes capsule);
