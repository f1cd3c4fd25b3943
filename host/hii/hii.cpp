/*
 * Puts the HII protocols into the firmware's handle database.
 */
#include "host/hii/hii.h"

#include "base/protocols.h"
#include "host/hii/collation.h"
#include "host/hii/config_routing.h"
#include "host/hii/font.h"

namespace host {

Hii::Hii() : mFont(FontProtocol()), mRouting(ConfigRoutingProtocol()), mCollation(CollationProtocol()) {
  EFI_HANDLE handle = nullptr;
  // The type is spelled out because the member's own class is derived from the protocol. The
  // handle starts as null and is passed on, so that the next three installations share it.
  Ignore(InstallProtocol<EFI_HII_DATABASE_PROTOCOL>(handle, mDatabase));
  Ignore(InstallProtocol<EFI_HII_STRING_PROTOCOL>(handle, mStrings));
  Ignore(InstallProtocol(handle, mFont));
  Ignore(InstallProtocol(handle, mRouting));
  Ignore(InstallProtocol(mCollation));
}

Hii::~Hii() = default;

}  // namespace host
