#pragma once

#include <list>
#include <string>
#include <vector>

#include "platform/uefi/acpi.h"

// The firmware's ACPI tables in the order in which an operating system finds them, each a copy of what was installed.
// Installs both protocols on a handle of its own; only one may live at a time.
class AcpiTables : public EFI_ACPI_TABLE_PROTOCOL {
 public:
  AcpiTables();
  ~AcpiTables();

  // The tables' signatures, first to last.
  std::vector<std::string> Signatures() const;
  // The first table with this signature, as an operating system takes it; null when there is none.
  const ACPI_TABLE_HEADER* First(std::string_view signature) const;

 private:
  struct Table {
    UINTN Key;
    std::vector<UINT8> Bytes;
  };

  static EFI_STATUS EFIAPI Install(EFI_ACPI_TABLE_PROTOCOL* self, const void* table, UINTN size, UINTN* key);
  static EFI_STATUS EFIAPI Uninstall(EFI_ACPI_TABLE_PROTOCOL* self, UINTN key);
  static EFI_STATUS EFIAPI Get(UINTN index, ACPI_TABLE_HEADER** table, UINT32* version, UINTN* key);

  EFI_ACPI_SDT_PROTOCOL mSdt{};
  std::list<Table> mTables;
  UINTN mLastKey = 0;
  EFI_HANDLE mHandle = nullptr;
};
