#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "platform/uefi/firmware_flash.h"

struct FirmwareIdentity {
  std::u16string Model;
  std::u16string Version;
  std::u16string Date;
};

// What the flash protocol of the moment describes; nothing without one.
std::optional<FirmwareIdentity> FlashProtocolIdentity();

// The only way from a file, a capsule or a download to the flash chip. No code of an image runs before the platform's
// own protocol has accepted all of it, and that protocol is back in its place when the session ends.
class FlashSession {
 public:
  enum class Verdict { Accepted, NoDriver, Refused };

  // The file must outlive the session, unchanged.
  explicit FlashSession(Bytes file) : mFile(file) {}
  FlashSession(const FlashSession&) = delete;
  ~FlashSession();

  // Once the image is accepted, its driver is running and FlashProtocolIdentity describes it.
  [[nodiscard]] Verdict LoadFlashDriverFromImage();
  // Only for an accepted image. Returns what went wrong, if anything did.
  [[nodiscard]] std::optional<std::u16string> FlashFirmwareImage(const std::function<void(UINTN percent)>& onProgress);

 private:
  bool CheckFirmwareImage() const;
  EFI_STATUS StartDriver(Bytes driver);

  Bytes mFile;
  std::vector<FirmwareFlashProtocol*> mResident;  // empty until they make way
  EFI_HANDLE mDriver = nullptr;
};
