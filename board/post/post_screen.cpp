#include "board/post/post_screen.h"

#include "base/format.h"
#include "base/protocols.h"
#include "board/hardware/parts.h"
#include "board/setup/form_ids.h"
#include "board/setup/forms_driver.h"
#include "platform/uefi/post_ui.h"

namespace board {
namespace {

struct BOOT_LOGO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("CDEA2BD3-FC25-4C1C-B97C-B31186064990");

  EFI_STATUS(EFIAPI* SetBootLogo)(BOOT_LOGO_PROTOCOL*, const void* pixels, UINTN x, UINTN y, UINTN width, UINTN height);
};

}  // namespace

void WithdrawFirmwareLogo() {
  if (auto* logo = LocateProtocol<BOOT_LOGO_PROTOCOL>()) Ignore(logo->SetBootLogo(logo, nullptr, 0, 0, 0, 0));
}

void PrintPostSummary() {
  const auto* post = LocateProtocol<POST_UI_PROTOCOL>();
  if (post == nullptr) return;
  const std::u16string summary =
      FormatWideString(ConsoleText(kTextPostSummary), kProcessorName, kModuleCount * kModuleMegabytes, kModuleMaker);
  Ignore(post->PrintMessage(summary.c_str()));
}

}  // namespace board
