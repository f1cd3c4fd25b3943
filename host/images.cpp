/*
 * Loads, starts and unloads images for the boot services. LoadImage takes the file from memory or
 * reads it from the device that the path leads to, and Recognise turns its first line into a kind,
 * a name and an entry point. The record then joins mLoaded, and its protocols point into it until
 * UnloadImage removes them. StartImage runs the entry point and unloads the image afterwards,
 * unless it is a driver that succeeded.
 */
#include "host/images.h"

#include <dlfcn.h>

#include <algorithm>

#include "base/byte_reader.h"
#include "base/firmware_files.h"
#include "base/protocols.h"
#include "base/text.h"
#include "host/events.h"
#include "platform/uefi/files.h"
#include "platform/uefi/hii.h"

namespace host {
namespace {

constexpr std::string_view kApplication = "HOST APPLICATION ";
constexpr std::string_view kDriver = "HOST DRIVER ";

EFI_STATUS ReadFromDisk(EFI_HANDLE device, const DevicePath& filePath, PoolBuffer& contents) {
  std::u16string name;
  for (const DevicePathNode& node : filePath.Nodes()) {
    // What is left of the path after the device may hold file names only.
    if (!node.Is(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP)) return EFI_NOT_FOUND;
    // Nodes "EFI" and "a.efi" become "\EFI\a.efi".
    name += u'\\' + WideTextIn(node.Data);
  }
  if (name.empty()) return EFI_NOT_FOUND;
  auto* fileSystem = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(device);
  EFI_FILE_PROTOCOL* root = nullptr;
  EFI_FILE_PROTOCOL* file = nullptr;
  RETURN_IF_ERROR(fileSystem->OpenVolume(fileSystem, &root));
  EFI_STATUS status = root->Open(root, &file, name.c_str(), EFI_FILE_MODE_READ, 0);
  // Closed before the status is looked at, so that a failed Open doesn't leave the volume open.
  // The file stays usable without it.
  Ignore(root->Close(root));
  RETURN_IF_ERROR(status);

  PoolBuffer info;
  // From here on a failure is kept in the status and not returned at once, so that the file is
  // closed in any case.
  status =
      ReadSized(info, [file](UINTN* size, void* to) { return file->GetInfo(file, &EFI_FILE_INFO::kGuid, size, to); });
  contents = PoolBuffer::Allocate(ReadAt<EFI_FILE_INFO>(info, 0).FileSize);
  UINTN size = contents.size();
  if (!EFI_ERROR(status)) status = file->Read(file, &size, contents.data());
  Ignore(file->Close(file));
  return status;
}

EFI_STATUS ReadImageFile(bool bootPolicy, const EFI_DEVICE_PATH_PROTOCOL* path, EFI_HANDLE& device,
                         DevicePath& filePath, PoolBuffer& contents) {
  // LocateDevicePath moves the path on to what follows the device, so each attempt starts again
  // from the whole path. The device and the remaining path go to the caller's variables.
  const auto leadsTo = [&](const EFI_GUID& protocol) {
    const EFI_DEVICE_PATH_PROTOCOL* rest = path;
    const EFI_STATUS status = gBootServices->LocateDevicePath(&protocol, &rest, &device);
    filePath = DevicePath(rest);
    return !EFI_ERROR(status);
  };
  // The order decides when a path suits more than one protocol: firmware volumes come first, then
  // file systems, and LoadFile is the last resort.
  if (leadsTo(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid)) {
    const auto node = filePath.Find(MEDIA_DEVICE_PATH, MEDIA_FW_FILE_DP);
    return node ? ReadFirmwareSection(device, ReadAt<EFI_GUID>(node->Data, 0), EFI_SECTION_PE32, 0, contents)
                : EFI_NOT_FOUND;
  }
  if (leadsTo(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) return ReadFromDisk(device, filePath, contents);
  if (!leadsTo(EFI_LOAD_FILE_PROTOCOL::kGuid)) return EFI_NOT_FOUND;
  auto* loader = HandleProtocol<EFI_LOAD_FILE_PROTOCOL>(device);
  return ReadSized(
      contents, [&](UINTN* size, void* to) { return loader->LoadFile(loader, filePath.Get(), bootPolicy, size, to); });
}

}  // namespace

void Images::PowerOn(EFI_BOOT_SERVICES& services) {
  services.LoadImage = Service<&Images::LoadImage>::Call;
  services.StartImage = Service<&Images::StartImage>::Call;
  services.UnloadImage = Service<&Images::UnloadImage>::Call;
}

std::vector<UINT8> Images::Define(const std::string& name, Program program) {
  // A later program of the same name takes the place of the earlier one. Images already loaded
  // keep the copy they got from Recognise.
  mPrograms[name] = std::move(program);
  const std::string line = std::string(kApplication) + name + '\n';
  return {line.begin(), line.end()};
}

EFI_STATUS Images::Recognise(Bytes file, Image& image) const {
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  const UINTN lineEnd = text.find('\n');
  image.IsDriver = text.starts_with(kDriver);
  const std::string_view signature = image.IsDriver ? kDriver : kApplication;
  // Past this check the newline is known to come after the signature, which has none itself, so
  // the lengths below can't go negative.
  if (!text.starts_with(signature) || lineEnd == text.npos) return EFI_UNSUPPORTED;
  image.Name = text.substr(signature.size(), lineEnd - signature.size());
  // For "HOST DRIVER Foo" the newline is at 15 and the signature has 12 characters, which leaves 3
  // for the name; the packages start at 16.
  image.Packages.assign(file.begin() + lineEnd + 1, file.end());

  // A defined program wins over a symbol of the same name in the process.
  if (const auto program = mPrograms.find(image.Name); program != mPrograms.end()) {
    image.Entry = program->second;
  } else if (void* symbol = dlsym(RTLD_DEFAULT, image.Name.c_str())) {
    image.Entry = [symbol](EFI_HANDLE handle) {
      // Nothing checks the symbol's type: the name in the file must be that of a function with an
      // entry point's signature.
      return reinterpret_cast<EFI_IMAGE_ENTRY_POINT>(symbol)(handle, gSystemTable);
    };
  }
  // A well-formed file whose name leads nowhere is a load error, unlike a file of another format,
  // which is unsupported.
  return image.Entry ? EFI_SUCCESS : EFI_LOAD_ERROR;
}

EFI_STATUS Images::LoadImage(BOOLEAN bootPolicy, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path,
                             const void* source, UINTN size, EFI_HANDLE* handle) {
  Require(Events::Get().Level() <= TPL_CALLBACK, "images are loaded at callback level or below");
  Image image;
  EFI_HANDLE device = nullptr;
  PoolBuffer file;
  // Only this route sets the device and the file path. For an image from memory they stay null and
  // empty, and the path argument is not used.
  if (source == nullptr) RETURN_IF_ERROR(ReadImageFile(bootPolicy, path, device, image.FilePath, file));
  RETURN_IF_ERROR(Recognise(source != nullptr ? Bytes(static_cast<const UINT8*>(source), size) : Bytes(file), image));

  // The record moves to its final place before pointers into it are handed out. A list keeps its
  // elements where they are when others come and go, so the installed protocols stay valid.
  Image& loaded = mLoaded.emplace_back(std::move(image));
  loaded.Protocol = {.ParentHandle = parent,
                     .SystemTable = gSystemTable,
                     .DeviceHandle = device,
                     .FilePath = loaded.FilePath.Get(),
                     .ImageCodeType = loaded.IsDriver ? EfiBootServicesCode : EfiLoaderCode,
                     .ImageDataType = loaded.IsDriver ? EfiBootServicesData : EfiLoaderData};
  Ignore(InstallProtocol(loaded.Handle, loaded.Protocol));
  if (!loaded.Packages.empty()) {
    Ignore(InstallProtocol(loaded.Handle, EFI_HII_PACKAGE_LIST_PROTOCOL::kGuid, loaded.Packages.data()));
  }
  *handle = loaded.Handle;
  return EFI_SUCCESS;
}

EFI_STATUS Images::StartImage(EFI_HANDLE handle, UINTN* exitDataSize, CHAR16** exitData) {
  const auto image = std::ranges::find(mLoaded, handle, &Image::Handle);
  if (image == mLoaded.end()) return EFI_INVALID_PARAMETER;
  if (exitDataSize != nullptr) *exitDataSize = 0;
  if (exitData != nullptr) *exitData = nullptr;
  // Noted before the entry point runs, so an image that fails counts as started too.
  mStarted.push_back(image->Name);
  const EFI_STATUS status = image->Entry(handle);
  // The iterator is dead after this call, which is why the status was saved before.
  if (!image->IsDriver || EFI_ERROR(status)) Ignore(UnloadImage(handle));
  return status;
}

EFI_STATUS Images::UnloadImage(EFI_HANDLE handle) {
  const auto image = std::ranges::find(mLoaded, handle, &Image::Handle);
  if (image == mLoaded.end()) return EFI_INVALID_PARAMETER;
  // An image without packages never had this protocol installed, so a failure here is expected.
  // Both protocols go before the record that they point into is erased.
  Ignore(UninstallProtocol(handle, EFI_HII_PACKAGE_LIST_PROTOCOL::kGuid, image->Packages.data()));
  Ignore(UninstallProtocol(handle, image->Protocol));
  mLoaded.erase(image);
  return EFI_SUCCESS;
}

}  // namespace host
