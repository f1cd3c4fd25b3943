/*
 * Keeps a text screen that is written through the protocol's table and read back as rows,
 * attributes or a search.
 */
#pragma once

#include <string>
#include <vector>

#include "host/service.h"
#include "platform/uefi/console.h"

namespace host {

// The text output, in 80 x 25 (mode 0) or 100 x 31 (mode 2).
class TextConsole : public EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL {
 public:
  explicit TextConsole(EFI_HANDLE& console);

  const std::vector<std::u16string>& Rows() const { return mRows; }
  // Throws std::out_of_range for a cell outside the current mode.
  UINT8 AttributeAt(UINTN column, UINTN row) const { return mAttributes.at(row).at(column); }
  bool Shows(std::u16string_view text) const;

 private:
  EFI_STATUS Restart(BOOLEAN);
  EFI_STATUS Output(const CHAR16* text);
  EFI_STATUS Test(const CHAR16*) { return EFI_SUCCESS; }
  EFI_STATUS Query(UINTN mode, UINTN* columns, UINTN* rows);
  EFI_STATUS Choose(UINTN mode);
  EFI_STATUS Paint(UINTN attribute);
  EFI_STATUS Clear();
  EFI_STATUS MoveCursor(UINTN column, UINTN row);
  EFI_STATUS ShowCursor(BOOLEAN visible);
  void Put(CHAR16 character);
  void NextRow();

  // Modes run from 0 to 2, though Query refuses mode 1.
  EFI_SIMPLE_TEXT_OUTPUT_MODE mMode{.MaxMode = 3};
  std::vector<std::u16string> mRows;
  // One attribute for each cell of mRows; Put and NextRow change both together.
  std::vector<std::vector<UINT8>> mAttributes;
};

}  // namespace host
