#pragma once

#include <memory>

#include "base/pool.h"
#include "platform/uefi/files.h"

struct FileCloser {
  void operator()(EFI_FILE_PROTOCOL* file) const { Ignore(file->Close(file)); }
};

// A file or directory that is closed with its owner.
using OpenFile = std::unique_ptr<EFI_FILE_PROTOCOL, FileCloser>;

// Null when the handle has no file system, or no medium.
OpenFile OpenRoot(EFI_HANDLE volume);

// Gives the record with the name that follows it.
template <typename Info>
bool ReadInfo(const OpenFile& file, PoolBuffer& info) {
  const auto read = [&file](UINTN* size, void* buffer) {
    return file->GetInfo(file.get(), &Info::kGuid, size, buffer);
  };
  return file && !EFI_ERROR(ReadSized(info, read)) && info.size() >= sizeof(Info);
}
