#include "update/flash_session.h"

#include <algorithm>

#include "base/format.h"
#include "base/protocols.h"
#include "engine/boot/engine.h"
#include "engine/core/hii_strings.h"
#include "platform/uefi/firmware_volume.h"
#include "resources/strings.h"
#include "update/capsule.h"
#include "update/volume_walker.h"

namespace {

// What the platform expects with every check and update.
constexpr UINT32 kFlashOptions = 0x40101;
constexpr UINTN kFlashMode = 16;

using Instances = std::vector<FirmwareFlashProtocol*>;

// The protocol's callback has no argument to carry this.
std::function<void()> gOnFlashProgress;

void EFIAPI FlashProgressNotify() {
  if (gOnFlashProgress) gOnFlashProgress();
}

bool Succeeds(FirmwareFlashProtocol& flash, FirmwareFlashProtocol::Operation operation, Bytes file) {
  *flash.Info->Options = kFlashOptions;
  return operation(file.data(), FlashProgressNotify, kFlashMode) == 0;
}

Instances InstalledInstances() {
  Instances instances;
  for (EFI_HANDLE handle : LocateHandles<FirmwareFlashProtocol>()) {
    instances.push_back(HandleProtocol<FirmwareFlashProtocol>(handle));
  }
  return instances;
}

void LeaveOnly(const Instances& wanted) {
  for (EFI_HANDLE handle : LocateHandles<FirmwareFlashProtocol>()) {
    auto* instance = HandleProtocol<FirmwareFlashProtocol>(handle);
    if (std::ranges::count(wanted, instance) == 0) Ignore(UninstallProtocol(handle, *instance));
  }
  const Instances present = InstalledInstances();
  for (FirmwareFlashProtocol* instance : wanted) {
    if (std::ranges::count(present, instance) == 0) Ignore(InstallProtocol(*instance));
  }
}

}  // namespace

std::optional<FirmwareIdentity> FlashProtocolIdentity() {
  const auto* flash = LocateProtocol<FirmwareFlashProtocol>();
  if (!flash) return std::nullopt;
  const auto text = [](const CHAR8* ascii) { return FormatWideString(u"%a", ascii); };
  const FIRMWARE_FLASH_INFO& info = *flash->Info;
  return FirmwareIdentity{text(info.Model), text(info.MajorVersion) + text(info.MinorVersion), text(info.Date)};
}

FlashSession::~FlashSession() {
  // A driver that can be unloaded takes its protocol along.
  if (mDriver) Ignore(gBootServices->UnloadImage(mDriver));
  if (!mResident.empty()) LeaveOnly(mResident);
}

FlashSession::Verdict FlashSession::LoadFlashDriverFromImage() {
  std::optional<bool> residentVerdict;
  const auto isTrusted = [&] {
    if (!residentVerdict) residentVerdict = CheckFirmwareImage();
    return *residentVerdict;
  };
  const auto driver = FindSectionInFile(FirmwareImageOf(mFile), kFlashDriverFile, EFI_SECTION_PE32, isTrusted);
  if (!driver || driver->Contents.empty()) return residentVerdict == false ? Verdict::Refused : Verdict::NoDriver;
  if (!isTrusted()) return Verdict::Refused;
  if (EFI_ERROR(StartDriver(driver->Contents))) return Verdict::NoDriver;
  // The second opinion is that of the image's own driver.
  return CheckFirmwareImage() ? Verdict::Accepted : Verdict::Refused;
}

bool FlashSession::CheckFirmwareImage() const {
  auto* flash = LocateProtocol<FirmwareFlashProtocol>();
  return flash && Succeeds(*flash, flash->Check, mFile);
}

EFI_STATUS FlashSession::StartDriver(Bytes driver) {
  RETURN_IF_ERROR(gBootServices->LoadImage(false, gDriverImageHandle, nullptr, driver.data(), driver.size(), &mDriver));
  mResident = InstalledInstances();
  LeaveOnly({});
  const EFI_STATUS status = gBootServices->StartImage(mDriver, nullptr, nullptr);
  if (EFI_ERROR(status)) mDriver = nullptr;  // the firmware has unloaded it
  return status;
}

std::optional<std::u16string> FlashSession::FlashFirmwareImage(const std::function<void(UINTN)>& onProgress) {
  auto* flash = LocateProtocol<FirmwareFlashProtocol>();
  if (!flash) return GetHiiString(kStrUpdateNoProtocol);

  const UINT32* const remaining = flash->Info->Remaining;
  gOnFlashProgress = [&onProgress, remaining, start = *remaining] {
    if (start != 0 && *remaining <= start) onProgress(UINTN{start - *remaining} * 100 / start);
  };
  const bool written = Succeeds(*flash, flash->Update, mFile);
  gOnFlashProgress = nullptr;

  const CHAR8* const error = flash->Info->Error;
  return written ? std::nullopt : std::optional(FormatWideString(u"%a", error));
}
