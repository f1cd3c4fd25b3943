/*
 * Answers requests for images by id from one package at a time, held whole in a shared buffer. A
 * request loads its package first if another one is open, so callers need not open it themselves.
 * The pointers it returns lead into that buffer, and last only until another package is opened or
 * this one is closed.
 */
#include "board/image_store.h"

#include "base/byte_reader.h"
#include "base/firmware_files.h"
#include "base/protocols.h"
#include "platform/uefi/image_resource.h"

namespace board {
namespace {

// Offset counts from the start of the file, where the row count stands, not from the end of the
// rows.
struct ImageRow {
  UINT32 Id;
  UINT32 Offset;
  UINT32 Size;
};

EFI_GUID gOpenPackage;
PoolBuffer gImages;

EFI_STATUS EFIAPI OpenPackage(const EFI_GUID* package) {
  if (gImages && gOpenPackage == *package) return EFI_SUCCESS;
  RETURN_IF_ERROR(ReadFirmwareFileRawSection(*package, gImages));
  gOpenPackage = *package;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ClosePackage(const EFI_GUID*) {
  gImages = {};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetImage(const EFI_GUID* package, UINT16 id, const void** data, UINTN* size) {
  RETURN_IF_ERROR(OpenPackage(package));
  ByteReader rows(gImages);
  for (UINT32 count = rows.LittleEndian32(); count != 0; --count) {
    const auto row = rows.Read<ImageRow>();
    if (row.Id != id) continue;
    *data = &gImages[row.Offset];
    *size = row.Size;
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

// Every frame is stored under its own id.
EFI_STATUS EFIAPI GetFrame(const EFI_GUID* package, UINT16 id, UINT16, UINT16, const void** data, UINTN* size) {
  return GetImage(package, id, data, size);
}

IMAGE_RESOURCE_PROTOCOL gStore{{}, OpenPackage, GetImage, ClosePackage, GetFrame};

}  // namespace

EFI_STATUS InstallImageStore() { return InstallProtocol(gStore); }

}  // namespace board
