#pragma once

#include <string_view>

#include "host/hii/database.h"
#include "host/hii/string_service.h"

namespace host {

// The firmware's HII services for one power-on. The constructor installs the protocols; the destructor calls no
// service.
class Hii {
 public:
  Hii();
  Hii(const Hii&) = delete;
  Hii& operator=(const Hii&) = delete;
  ~Hii();

  size_t PackageListCount() const { return mDatabase.Lists().size(); }

 private:
  HiiDatabase mDatabase;
  HiiStringService mStrings{mDatabase};
  EFI_HII_FONT_PROTOCOL mFont;
  EFI_HII_CONFIG_ROUTING_PROTOCOL mRouting;
  EFI_UNICODE_COLLATION_PROTOCOL mCollation;
};

}  // namespace host
