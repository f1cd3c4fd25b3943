#pragma once

#include <memory>
#include <optional>

#include "platform/gfx/image_decoder.h"

// The decoder for a JPEG or PNG stream, known by its first bytes; for anything else, the BMP decoder.
std::unique_ptr<gfx::ImageDecoder> ImageDecoderFactory(gfx::Stream& stream);

// A PNG, JPEG or BMP picture. Nothing when it is damaged or of a kind we don't decode, or without memory. The decoder
// keeps its working blocks in `memory` when it is given.
std::optional<gfx::Bitmap> DecodeImage(gfx::Stream& stream, gfx::DecoderMemory* memory = nullptr);
std::optional<gfx::Bitmap> DecodeImage(std::span<const uint8_t> file, gfx::DecoderMemory* memory = nullptr);
