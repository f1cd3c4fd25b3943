// Taking the setup-data image's pages into the active tables.
#pragma once

#include "engine/core/forms/forms_package.h"

// A package list that holds a form set.
struct SETUP_HANDLE_RECORD {
  EFI_HII_HANDLE Handle;
  const FormsPackage* Package;
  bool Parsed = false;   // or its pages were adopted
  bool Counted = false;  // in "DynamicPageCount"
};

// Replaces the image's bare pages by ones that are bound to the installed form sets. A form set that has changed since
// the image was built is parsed in place of its pages.
void PrebuiltPagesAdopt(std::span<SETUP_HANDLE_RECORD> installed);
