#pragma once

#include "platform/uefi/types.h"

// The console's cursor while text is typed. A flush that writes anything hides it, so show it after each one. Its
// earlier visibility comes back with the end of the scope.
class TextCursor {
 public:
  TextCursor();
  TextCursor(const TextCursor&) = delete;
  ~TextCursor();

  void Show(UINTN column, UINTN row, UINT8 attribute) const;
  void Hide() const;

 private:
  bool mWasVisible;
};
