#include "base/bytes.h"
#include "gui/toolkit/files/port_sources.h"

// Embedded by the build.
extern "C" const UINT8 gBuiltInFont[];
extern "C" const UINT8 gBuiltInFontEnd[];

namespace {

class BuiltinFile final : public PortMemoryFile {
 public:
  BuiltinFile(UINTN start, UINTN end) : PortMemoryFile(start, end - start) {}

  EFI_STATUS Seek(UINT64 offset, PORT_SEEK_ORIGIN origin) override {
    const bool refused = offset > Length() || EFI_ERROR(PortFile::Seek(origin == PORT_SEEK_END ? 0 : offset, origin));
    return refused ? EFI_INVALID_PARAMETER : EFI_SUCCESS;
  }
};

}  // namespace

EFI_STATUS PortMemoryFile::Fetch(UINT64 position, std::span<UINT8>& buffer) {
  CopyBytes(buffer, {reinterpret_cast<const UINT8*>(mAddress + position), buffer.size()});
  return EFI_SUCCESS;
}

std::unique_ptr<PortFile> PortOpenBuiltinFile(std::string_view name) {
  if (name != kBuiltinFontFile) return nullptr;
  return std::make_unique<BuiltinFile>(reinterpret_cast<UINTN>(gBuiltInFont), reinterpret_cast<UINTN>(gBuiltInFontEnd));
}
