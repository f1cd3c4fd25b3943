#include "engine/boot/post_hooks.h"

#include "base/protocols.h"
#include "base/variables.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_menu.h"
#include "engine/boot/hot_keys.h"
#include "engine/core/hooks.h"
#include "engine/text/security/hdd_security.h"
#include "engine/text/security/password_gates.h"
#include "platform/uefi/post_hot_key.h"

namespace {

constexpr EFI_GUID kCheckUserPasswordGuid = Guid("EF08280A-BC68-491B-AB3B-592562DAE583");
constexpr EFI_GUID kBootMarkerGuid = Guid("B540A530-6978-4DA7-91CB-7207D764D262");
constexpr UINT32 kPopupCalledMarker = 0x55AA55AA;

const BOOT_PASSWORD_POLICY_PROTOCOL* gBootPasswordPolicy;

EFI_STATUS EFIAPI PollHotKeys(BOOLEAN* setupRequested, UINT32* bootFlowValue) {
  ::PollHotKeys();
  if (setupRequested) *setupRequested = gEnterSetupRequest;
  if (bootFlowValue) *bootFlowValue = static_cast<UINT32>(gBootFlowValue);
  return gEnterSetupRequest || gBootFlowValue != BootFlowCode::Normal ? EFI_SUCCESS : EFI_NOT_READY;
}

void EFIAPI StopHotKeyTimer() { gPostHotKeyTimer.Close(); }

void EFIAPI FreezeDriveSecurity() { HddSecurityFreezeAll(); }

POST_HOT_KEY_PROTOCOL gPostHotKeyService = {PollHotKeys, StopHotKeyTimer, FreezeDriveSecurity};
EFI_HANDLE gPostHotKeyHandle;

// Only a variable that can be read and says 0 waives the password.
bool PolicyWaivesPassword() {
  return gBootPasswordPolicy && gBootPasswordPolicy->MayWaivePassword && gBootPasswordPolicy->AlwaysAsk != 1 &&
         ReadVariableAs<UINT8>(u"CheckUserPSW", kCheckUserPasswordGuid) == 0;
}

}  // namespace

void PostHotKeyServiceInstall() {
  Ignore(InstallProtocol(gPostHotKeyHandle, gPostHotKeyService));
  gBootPasswordPolicy = LocateProtocol<BOOT_PASSWORD_POLICY_PROTOCOL>();
}

void PostHotKeyServiceUninstall() {
  if (gPostHotKeyHandle) Ignore(UninstallProtocol(std::exchange(gPostHotKeyHandle, nullptr), gPostHotKeyService));
}

bool BootPasswordPolicyGate() { return !PolicyWaivesPassword() && PostCheckBootPassword(); }

void BbsPopupMarkAndBoot() {
  WriteMarker(u"BbsPopupCalled", kBootMarkerGuid, kVolatileBoot, BytesOf(kPopupCalledMarker));
  BootMenuBootSelected();
}

// After the legacy boot came back, nothing waits on it; a marker that stays is deleted by the next return.
void LastBootVariableClear() { Ignore(DeleteVariable(u"LastBoot", kBootMarkerGuid)); }
