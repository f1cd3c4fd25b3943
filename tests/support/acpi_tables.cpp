/*
 * Serves the ACPI table protocols from a list of copied tables. Install and Uninstall recover
 * their object from the protocol pointer they are given. Get has no such parameter, so it works
 * through a global that the constructor sets and the destructor clears. Get therefore finds
 * nothing once the object is gone.
 */
#include "tests/support/acpi_tables.h"

#include <gtest/gtest.h>

#include <numeric>

#include "base/protocols.h"

namespace {

AcpiTables* gTables;

std::string_view SignatureOf(const std::vector<UINT8>& table) {
  return {reinterpret_cast<const char*>(table.data()), sizeof(ACPI_TABLE_HEADER::Signature)};
}

}  // namespace

AcpiTables::AcpiTables() : EFI_ACPI_TABLE_PROTOCOL{Install, Uninstall} {
  gTables = this;
  mSdt.GetAcpiTable = Get;
  EXPECT_EQ(InstallProtocol<EFI_ACPI_TABLE_PROTOCOL>(mHandle, *this), EFI_SUCCESS);
  EXPECT_EQ(InstallProtocol<EFI_ACPI_SDT_PROTOCOL>(mHandle, mSdt), EFI_SUCCESS);
}

AcpiTables::~AcpiTables() { gTables = nullptr; }

std::vector<std::string> AcpiTables::Signatures() const {
  std::vector<std::string> signatures;
  for (const Table& table : mTables) signatures.emplace_back(SignatureOf(table.Bytes));
  return signatures;
}

const ACPI_TABLE_HEADER* AcpiTables::First(std::string_view signature) const {
  for (const Table& table : mTables) {
    if (SignatureOf(table.Bytes) == signature) return reinterpret_cast<const ACPI_TABLE_HEADER*>(table.Bytes.data());
  }
  return nullptr;
}

EFI_STATUS EFIAPI AcpiTables::Install(EFI_ACPI_TABLE_PROTOCOL* self, const void* table, UINTN size, UINTN* key) {
  auto& tables = *static_cast<AcpiTables*>(self);
  const auto* bytes = static_cast<const UINT8*>(table);
  // The bytes of an ACPI table must add up to 0 modulo 256: a sum of 0x300 passes, 0x301 fails the
  // test. The table is added either way.
  EXPECT_EQ(std::accumulate(bytes, bytes + size, 0) % 256, 0) << "the checksum is wrong";
  // Keys count up from 1 and are not taken back, so removing one table leaves the other keys
  // valid.
  tables.mTables.push_back({* key = ++tables.mLastKey, {bytes, bytes + size}});
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI AcpiTables::Uninstall(EFI_ACPI_TABLE_PROTOCOL* self, UINTN key) {
  auto& tables = *static_cast<AcpiTables*>(self);
  return tables.mTables.remove_if([key](const Table& table) { return table.Key == key; }) ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI AcpiTables::Get(UINTN index, ACPI_TABLE_HEADER** table, UINT32* version, UINTN* key) {
  if (!gTables || index >= gTables->mTables.size()) return EFI_NOT_FOUND;
  // The index is a position, so it shifts when an earlier table is removed. The caller gets a
  // pointer into the stored bytes, not a copy.
  Table& found = *std::next(gTables->mTables.begin(), static_cast<std::ptrdiff_t>(index));
  *table = reinterpret_cast<ACPI_TABLE_HEADER*>(found.Bytes.data());
  *version = 0;
  *key = found.Key;
  return EFI_SUCCESS;
}
