#include "update/network_stack.h"

#include "base/variables.h"
#include "engine/boot/boot_flow.h"
#include "engine/core/variables/board_setup.h"
#include "gui/pages/popups/message_box.h"
#include "resources/strings.h"
#include "update/firmware_update.h"

namespace {

// A byte of a stored variable that must have a certain value.
class RequiredSetting {
 public:
  RequiredSetting(const CHAR16* name, const EFI_GUID& guid, UINTN offset, UINT8 value)
      : mName(name),
        mGuid(guid),
        mOffset(offset),
        mValue(value),
        mStored(ReadVariableToPool(name, guid, &mAttributes)) {}

  bool WasRead() const { return mOffset < mStored.size(); }
  bool IsMet() const { return WasRead() && mStored[mOffset] == mValue; }

  EFI_STATUS Meet() {
    mStored[mOffset] = mValue;
    return WriteVariable(mName, mGuid, mAttributes, mStored);
  }

 private:
  const CHAR16* mName;
  EFI_GUID mGuid;
  UINTN mOffset;
  UINT8 mValue;
  UINT32 mAttributes = 0;
  PoolBuffer mStored;
};

EFI_STATUS EnableForNextBoot(RequiredSetting& stack, RequiredSetting& bootPolicy) {
  if (!stack.WasRead() || !bootPolicy.WasRead()) return EFI_NOT_FOUND;
  RETURN_IF_ERROR(stack.Meet());
  RETURN_IF_ERROR(bootPolicy.Meet());
  return WriteVariable(kUpdateRequestName, kUpdateRequestGuid, kStoredBoot, BytesOf(UINT8{1}));
}

}  // namespace

bool EnsureNetworkStack() {
  RequiredSetting stack(u"NetworkStackVar", Guid("D1405D16-7AFC-4695-BB12-41459D3695A2"), 0, true);
  RequiredSetting bootPolicy(kBoardSetupName, kBoardSetupGuid, offsetof(BOARD_SETUP_DATA, NetworkBootPolicy),
                             kNetworkBootUefi);
  if (stack.IsMet() && bootPolicy.IsMet()) return true;
  if (!MsgBoxShow({kStrNetEnableTitle, kStrNetAskEnable}, MessageBoxType::YesNo)) return false;
  if (!EFI_ERROR(EnableForNextBoot(stack, bootPolicy))) ResetCold();
  MsgBoxShow({kStrNetEnableTitle, kStrNetEnableFailed});
  return false;
}
