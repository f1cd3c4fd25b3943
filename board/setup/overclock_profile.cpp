#include "board/setup/overclock_profile.h"

#include "base/byte_reader.h"
#include "board/setup/edited_settings.h"
#include "platform/runtime/processor.h"

namespace board {
namespace {

constexpr EFI_GUID kPlatform = Guid("E6230B9F-74A1-4D58-8C3E-19F5A7D20C86");
constexpr UINTN kSaveMode = 1;

constexpr auto kDamaged = static_cast<EFI_STATUS>(-1);
constexpr auto kOtherPlatform = static_cast<EFI_STATUS>(-2);
constexpr auto kOtherProcessor = static_cast<EFI_STATUS>(-3);

struct ProfileImage {
  EFI_GUID Platform;
  UINT32 CpuFamily;
  TuningSettings Tuning;
  FAN_SETTINGS_DATA Fans;
  UINT32 Crc;  // of all that precedes it
};

ProfileImage gSavedImage;

UINT32 CpuFamily() { return Cpuid(0x8000'0001).Eax & 0x0FF0'0F00; }

UINT32 CrcOf(const ProfileImage& image) {
  UINT32 crc = 0;
  Ignore(gBootServices->CalculateCrc32(&image, offsetof(ProfileImage, Crc), &crc));
  return crc;
}

EFI_STATUS Load(Bytes file, TuningSettings& tuning, FAN_SETTINGS_DATA& fans) {
  const auto image = ReadAt<ProfileImage>(file, 0);
  if (file.size() != sizeof image || image.Crc != CrcOf(image)) return kDamaged;
  if (image.Platform != kPlatform) return kOtherPlatform;
  if (image.CpuFamily != CpuFamily()) return kOtherProcessor;
  tuning = image.Tuning;
  fans = image.Fans;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Transfer(UINTN mode, UINTN* size, void** buffer) {
  TuningSettings* tuning = EditedTuning();
  FAN_SETTINGS_DATA* fans = EditedFans();
  if (tuning == nullptr || fans == nullptr) return EFI_NOT_READY;
  if (mode != kSaveMode) return Load({static_cast<const UINT8*>(*buffer), *size}, *tuning, *fans);

  gSavedImage = {kPlatform, CpuFamily(), *tuning, *fans, 0};
  gSavedImage.Crc = CrcOf(gSavedImage);
  *buffer = &gSavedImage;
  *size = sizeof gSavedImage;
  return EFI_SUCCESS;
}

}  // namespace

void OpenOverclockProfiles() {
  if (auto* access = LocateProtocol<SETUP_ACCESS_PROTOCOL>()) Ignore(access->LaunchOcProfile(Transfer));
}

}  // namespace board
