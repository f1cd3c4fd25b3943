#pragma once

#include <memory>
#include <string_view>

#include "platform/gfx/stream.h"
#include "platform/uefi/types.h"

enum PORT_FILE_FLAGS : UINT32 { PORT_FILE_READ = 1, PORT_FILE_WRITE = 2 };
enum PORT_SEEK_ORIGIN : UINT32 { PORT_SEEK_SET, PORT_SEEK_CUR, PORT_SEEK_END };

// An open file of any source, which the graphics kit reads as a stream. It is closed when it ends.
class PortFile : public gfx::Stream {
 public:
  uint64_t Length() const final { return mSize; }
  size_t Read(std::span<UINT8> buffer) override;
  bool Skip(uint64_t count) final { return !EFI_ERROR(Seek(count, PORT_SEEK_CUR)); }
  bool Rewind() final { return mPosition == 0 || !EFI_ERROR(Seek(0, PORT_SEEK_SET)); }

  // A refused seek leaves the position as it was.
  virtual EFI_STATUS Seek(UINT64 offset, PORT_SEEK_ORIGIN origin);
  UINT64 Position() const { return mPosition; }

 protected:
  explicit PortFile(UINT64 size) : mSize(size) {}

 private:
  // Fills the buffer from `position`, which leaves room for it. A source that delivers less shortens the span.
  virtual EFI_STATUS Fetch(UINT64 position, std::span<UINT8>& buffer) = 0;
  // For a source that keeps a position of its own.
  virtual EFI_STATUS MoveTo(UINT64 /*position*/) { return EFI_SUCCESS; }

  UINT64 mSize;
  UINT64 mPosition = 0;
};

// The name under which the font compiled into the driver is opened.
inline constexpr std::string_view kBuiltinFontFile = "DroidSans.ttf";

// Opens a built-in file by its exact name, or "file://" and a path, which is sought on the driver's own volume and
// then on the others ("file://fs1:\a.png" tries volume 1 before those others). Null when there is no such file.
std::unique_ptr<PortFile> PortFileOpen(std::string_view path, UINT32 flags = PORT_FILE_READ);
// Reads a file of the volume that the driver was loaded from, which no one else's stick or disk can stand in for. Null
// when the driver came from no file system.
std::unique_ptr<PortFile> PortFileOpenOnOwnVolume(std::string_view path);
