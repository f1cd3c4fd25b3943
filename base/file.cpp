#include "base/file.h"

#include "base/protocols.h"

OpenFile OpenRoot(EFI_HANDLE volume) {
  auto* fileSystem = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(volume);
  EFI_FILE_PROTOCOL* root = nullptr;
  return OpenFile(fileSystem && !EFI_ERROR(fileSystem->OpenVolume(fileSystem, &root)) ? root : nullptr);
}
