#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/gfx/bitmap.h"
#include "platform/uefi/types.h"

// Each picture is decoded once, and stays at its address until the driver ends. One that can't be loaded gives the
// placeholder, which is 0 x 0 unless the driver's own volume holds "invalid.png", and is tried again next time.

const gfx::Bitmap& ImageCacheLoadFile(std::string_view path);
// From the image store, where ids are taken to be unique across packages. With id 0 the GUID names a firmware file.
const gfx::Bitmap& ImageCacheLoadById(const EFI_GUID& package, UINT16 id);
// Copies the pixels, replacing the picture kept under that key. Rows that they don't fill stay transparent.
const gfx::Bitmap& ImageCacheLoadPixels(std::span<const UINT32> pixels, int width, int height, const EFI_GUID& key);

// These don't cache.
std::optional<gfx::Bitmap> DecodeImageFile(std::string_view path);
std::optional<gfx::Bitmap> DecodeImageFromFv(const EFI_GUID& file);
std::optional<gfx::Bitmap> DecodeImageFromImageProtocol(const EFI_GUID& package, UINT16 id);
