#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>

#include "base/device_path.h"
#include "base/pool.h"
#include "host/service.h"
#include "platform/uefi/services.h"

namespace host {

// The loader. An image file here is the line "HOST APPLICATION name" or "HOST DRIVER name", then perhaps an HII package
// list. The name is that of an entry point in the image library, or of a program that a test has defined.
class Images : public Single<Images> {
 public:
  using Program = std::function<EFI_STATUS(EFI_HANDLE image)>;

  Images() = default;

  void PowerOn(EFI_BOOT_SERVICES& services);
  void PowerOff() { mLoaded.clear(); }

  // Returns the file of an application that runs `program`. It outlives a power-off.
  std::vector<UINT8> Define(
      const std::string& name, Program program = [](EFI_HANDLE) { return EFI_SUCCESS; });

  // The names of the images started so far, across power-offs.
  const std::vector<std::string>& Started() const { return mStarted; }
  UINTN Loaded() const { return mLoaded.size(); }

 private:
  struct Image {
    std::string Name;
    Program Entry;
    bool IsDriver = false;
    std::vector<UINT8> Packages;
    DevicePath FilePath;
    EFI_LOADED_IMAGE_PROTOCOL Protocol{};
    EFI_HANDLE Handle = nullptr;
  };

  EFI_STATUS LoadImage(BOOLEAN bootPolicy, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path, const void* source,
                       UINTN size, EFI_HANDLE* handle);
  EFI_STATUS StartImage(EFI_HANDLE handle, UINTN* exitDataSize, CHAR16** exitData);
  EFI_STATUS UnloadImage(EFI_HANDLE handle);
  EFI_STATUS Recognise(Bytes file, Image& image) const;

  std::map<std::string, Program> mPrograms;
  std::list<Image> mLoaded;
  std::vector<std::string> mStarted;
};

}  // namespace host
