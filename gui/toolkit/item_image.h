#pragma once

#include <optional>

#include "platform/uefi/types.h"

class CView;

inline constexpr EFI_GUID gToolkitImagePackageGuid = Guid("CC5840D2-D8EA-459E-BAF4-349AC710EBBE");

// Where a widget's picture comes from: the image store when it has an id, else a firmware file.
struct ItemImage {
  UINT16 Id = 0;
  EFI_GUID Package = gToolkitImagePackageGuid;
  std::optional<EFI_GUID> File = {};

  bool IsSet() const { return Id != 0 || File; }
  // Makes it the view's image, if it is set. ImageVisible is left alone.
  void ShowOn(CView& view) const;
};
