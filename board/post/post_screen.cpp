#include "board/post/post_screen.h"

#include "base/format.h"
#include "base/protocols.h"
#include "board/hardware/parts.h"
#include "board/setup/form_ids.h"
#include "board/setup/forms_driver.h"
#include "platform/uefi/acpi.h"
#include "platform/uefi/post_ui.h"

namespace board {
namespace {

struct BOOT_LOGO_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("CDEA2BD3-FC25-4C1C-B97C-B31186064990");

  EFI_STATUS(EFIAPI* SetBootLogo)(BOOT_LOGO_PROTOCOL*, const void* pixels, UINTN x, UINTN y, UINTN width, UINTN height);
};

// The firmware showed its logo before the board started, and has described it already.
void WithdrawLogoTables() {
  auto* sdt = LocateProtocol<EFI_ACPI_SDT_PROTOCOL>();
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  if (!sdt || !acpi) return;
  std::vector<UINTN> keys;
  ACPI_TABLE_HEADER* table = nullptr;
  UINT32 version = 0;
  UINTN key = 0;
  for (UINTN index = 0; !EFI_ERROR(sdt->GetAcpiTable(index, &table, &version, &key)); ++index) {
    if (std::string_view(table->Signature, sizeof(table->Signature)) == "BGRT") keys.push_back(key);
  }
  for (const UINTN withdrawn : keys) Ignore(acpi->UninstallAcpiTable(acpi, withdrawn));
}

}  // namespace

void WithdrawFirmwareLogo() {
  if (auto* logo = LocateProtocol<BOOT_LOGO_PROTOCOL>()) Ignore(logo->SetBootLogo(logo, nullptr, 0, 0, 0, 0));
  WithdrawLogoTables();
}

void PrintPostSummary() {
  const auto* post = LocateProtocol<POST_UI_PROTOCOL>();
  if (post == nullptr) return;
  const std::u16string summary =
      FormatWideString(ConsoleText(kTextPostSummary), kProcessorName, kModuleCount * kModuleMegabytes, kModuleMaker);
  Ignore(post->PrintMessage(summary.c_str()));
}

}  // namespace board
