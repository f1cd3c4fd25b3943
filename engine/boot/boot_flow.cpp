#include "engine/boot/boot_flow.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/variables.h"
#include "engine/boot/board_status.h"
#include "engine/boot/boot_flow_table.h"
#include "engine/boot/boot_launch.h"
#include "engine/boot/engine.h"
#include "engine/boot/hot_keys.h"
#include "engine/boot/post_hooks.h"
#include "engine/boot/post_logo.h"
#include "engine/core/console_strings.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/hii_strings.h"
#include "engine/core/hooks.h"
#include "engine/core/options/legacy_devices.h"
#include "engine/core/options/legacy_groups.h"
#include "engine/core/options/option_family.h"
#include "engine/core/variables/board_setup.h"
#include "engine/core/variables/variable_cache.h"
#include "engine/text/screen/post_screen.h"
#include "engine/text/security/hdd_security.h"
#include "engine/text/security/password_gates.h"
#include "engine/text/security/password_store.h"
#include "platform/runtime/processor.h"
#include "platform/uefi/console.h"
#include "resources/strings.h"

BootPhase gBootPhase;
BootFlowCode gBootFlowValue;
UINTN gBootFlowNesting;
bool gEnterSetupRequest;
bool gSetupActive;
bool gPostMessagesEnabled = true;
POST_FLOW_FLAGS gPostFlowFlags;
UINT32 gSetupFirstPage;
Event gPostHotKeyTimer;
Event gPostPendingTimer;

namespace {

constexpr UINT16 kDefaultTimeoutSeconds = 10;
constexpr UINT16 kEndlessWait = 0xFFFF;

bool IsFastBoot() { return gBootFlowValue == BootFlowCode::FastBoot; }

bool KeyHasDecided() { return gEnterSetupRequest || gBootFlowValue != BootFlowCode::Normal; }

// A fast boot leaves no time to press a key, so one that is held gets a second to arrive.
void AwaitHeldKey() {
  constexpr UINT16 kKeyboardStatusPort = 0x64;
  constexpr UINT16 kPostCodePort = 0x80;
  constexpr UINT8 kByteWaiting = 0x01;
  if (gEnterSetupRequest || BootFlowReadCode() != BootFlowCode::FastBoot) return;
  const UINT8 keyboard = PortRead8(kKeyboardStatusPort);
  if (!(keyboard & kByteWaiting)) return;
  Event poller;
  Ignore(poller.StartTimer(TimerPeriodic, Milliseconds(100), PollHotKeys));
  PortWrite8(kPostCodePort, keyboard);
  Ignore(gBootServices->Stall(1'000'000));
  poller.Close();
  PollHotKeys();
}

void Prepare() {
  if (ReadVariableAs<UINT8>(kUpdateRequestName, kUpdateRequestGuid) == 1) gBootFlowValue = BootFlowCode::UpdatePage;
  HookInvoke(HOOK_BOOT_FLOW_START);
  if (!gConsoleControl) {
    PostScreenInitialize();
    PostShowLogo();
  }
  if (gVarCacheCurrent.empty()) Ignore(VarCacheLoadAll());
  gPostHotKeyTimer.Close();
  AwaitHeldKey();
  DropToApplicationTpl();
  BootOptionsBuild();
  LanguageInitList();
  gBootPhase = BootPhase::Waiting;
}

UINT16 ReadTimeoutTenths() {
  PoolBuffer stored;
  const bool absent = !EFI_ERROR(VariableRead(SETUP_VAR_TIMEOUT, stored)) && stored.empty();
  // The boot waits the default all the same, and the next one stores it again.
  if (absent) Ignore(VariableWriteByIndex(SETUP_VAR_TIMEOUT, BytesOf(kDefaultTimeoutSeconds)));
  const UINT16 seconds =
      stored.empty() ? kDefaultTimeoutSeconds : ByteReader(stored).LittleEndian(std::min<UINTN>(stored.size(), 2));
  if (seconds == kEndlessWait) return kEndlessWait;
  return seconds < kEndlessWait / 10 ? seconds * 10 : kEndlessWait - 1;
}

// A code that the platform stored wins over a key. False when the key interrupts a fast boot.
bool AcceptEarlyKeys() {
  PollHotKeys();
  if (!KeyHasDecided()) return true;
  const BootFlowCode stored = BootFlowReadCode();
  if (stored == BootFlowCode::FastBoot && (!IsFastBoot() || gEnterSetupRequest)) return false;
  if (stored == BootFlowCode::Normal) {
    BootFlowPublishCode(gBootFlowValue);
  } else {
    gBootFlowValue = BootFlowCode::Normal;
  }
  return true;
}

void WaitForHotKey(UINT16 tenths) {
  bool timedOut = tenths == 0;
  Event timer;
  if (!timedOut && tenths != kEndlessWait) {
    const EFI_STATUS status = timer.StartTimer(TimerRelative, Milliseconds(100) * tenths, [&] { timedOut = true; });
    if (EFI_ERROR(status)) timedOut = true;
  }
  AnnounceProtocolGuid(gPostWaitStartSignalGuid);
  while (!timedOut && !KeyHasDecided()) {
    PollHotKeys();
    HookInvoke(HOOK_BOOT_WAIT_TICK);
    CpuPause();
  }
  AnnounceProtocolGuid(gPostWaitEndSignalGuid);
}

// Finds out what this boot is for. False when a fast boot has to give way to a full one.
bool Decide() {
  UINT16 tenths = ReadTimeoutTenths();
  if (!AcceptEarlyKeys()) return false;
  AnnounceProtocolGuid(gPostFlowStartSignalGuid);
  BoardStatusReport();
  // The logo step asks for the password only once it has a keyboard, and the dispatch may already boot an option.
  if (BootFlowCurrentCode() != BootFlowCode::FastBoot) BootPasswordPolicyGate();

  const EFI_STATUS verdict = BootFlowDispatch();
  if (verdict == EFI_UNSUPPORTED) gPostFlowFlags.KeepWaiting = true;
  if (verdict == EFI_UNSUPPORTED && tenths != 0) tenths = kEndlessWait;
  if (verdict == EFI_NOT_STARTED) tenths = 0;
  if (!IsFastBoot()) gBootFlowValue = BootFlowCode::Normal;
  if (IsFastBoot() && gAccessLevel == AccessLevel::Undecided && (PasswordGetInstalled() & PASSWORD_USER)) return false;

  WaitForHotKey(tenths);
  if (!gPostFlowFlags.KeepWaiting && gBootFlowValue != BootFlowCode::Normal) {
    BootFlowPublishCode(gBootFlowValue);
    Ignore(BootFlowDispatch());
  }
  return true;
}

EFI_STATUS RunSetup() {
  gEnterSetupRequest = gAccessLevel != AccessLevel::User;
  if (!gEnterSetupRequest) return EFI_UNSUPPORTED;
  gPostHotKeyTimer.Close();  // a keyboard that came late has started it again
  gPostMessagesEnabled = false;
  gSetupActive = true;
  if (gBootPhase != BootPhase::BootMenu) gBootPhase = BootPhase::SetupEntered;
  if (auto* keyboard = gSystemTable->ConIn) Ignore(keyboard->Reset(keyboard, false));
  const EFI_STATUS status = GraphicalSetupEnter();
  AnnounceProtocolGuid(gSetupExitSignalGuid);
  gSetupActive = false;
  gPostMessagesEnabled = true;
  gEnterSetupRequest = false;
  BootOptionsUndoDeletions();
  return status;
}

// A flow that keeps waiting never leaves setup, as long as setup opens at all.
EFI_STATUS RunSetupIfWanted(bool wanted) {
  if (!wanted && !gPostFlowFlags.KeepWaiting) return EFI_UNSUPPORTED;
  for (;;) {
    const EFI_STATUS status = RunSetup();
    if (!gPostFlowFlags.KeepWaiting || EFI_ERROR(status)) return status;
  }
}

void ProceedToBoot() {
  // On the very first boot nothing has stored the engine's own variable yet.
  if (VariableReadByIndex(SETUP_VAR_PASSWORDS).size() < sizeof(SETUP_PASSWORD_DATA)) {
    // A boot never waits on it: the next one completes what could not be stored.
    Ignore(SetupEngineShutdown(SetupDataReload()));
  }
  gBootPhase = BootPhase::Booting;
  HookInvoke(HOOK_PROCEED_TO_BOOT);
}

// Deleted before it is tried, so that an image which hangs cannot hang the next boot too.
std::optional<UINT16> TakeBootNext() {
  const PoolBuffer stored = ReadVariableToPool(u"BootNext", EFI_GLOBAL_VARIABLE);
  if (stored.size() != sizeof(UINT16)) return std::nullopt;
  // One that cannot be deleted would be booted first at every boot.
  if (EFI_ERROR(DeleteVariable(u"BootNext", EFI_GLOBAL_VARIABLE))) return std::nullopt;
  return ReadAt<UINT16>(stored, 0);
}

bool IsActiveOption(UINT16 number) {
  const BOOT_OPTION_RECORD* option = BootOptionFind(number);
  return option && option->IsActive();
}

OptionOrder LeadingActiveOptions() {
  OptionOrder order = kBootFamily.StoredOrder();
  order.erase(std::ranges::find_if_not(order, IsActiveOption), order.end());
  return order;
}

bool HasDeviceToBoot(UINT16 number) {
  if (!IsActiveOption(number)) return false;
  const BOOT_OPTION_RECORD& option = *BootOptionFind(number);
  if (!option.IsLegacy()) return true;
  const auto group = LegacyGroup::At(LegacyOrderReadStored(), option.GroupOffset);
  return group && !group->Entries.empty() && LegacyGroup::IsEnabled(group->Entries.front());
}

void ReportNoOption() {
  if (auto* console = gSystemTable->ConOut)
    Ignore(console->OutputString(console, GetConsoleString(kStrNoBootOption).c_str()));
  UINTN index = 0;
  if (auto* keyboard = gSystemTable->ConIn) Ignore(gBootServices->WaitForEvent(1, &keyboard->WaitForKey, &index));
}

// Ends when the fallback has had its last word or setup is requested.
void BootWithoutOptions() {
  while (BootFlowLaunchRemovable() == EFI_NOT_STARTED) {
    ReportNoOption();
    PollHotKeys();
    if (gEnterSetupRequest) return;
    gBootFlowValue = BootFlowCode::Normal;
  }
  PostTimerCancel();
}

// The same. A fast boot gets one attempt, whose status is returned.
std::optional<EFI_STATUS> BootInOrder(std::span<const UINT16> options) {
  if (!gEnterSetupRequest) PostTimerCancel();
  bool announced = false;
  do {
    bool lastWasTried = false;
    for (auto rest = options; !rest.empty(); rest = rest.subspan(1)) {
      lastWasTried = HasDeviceToBoot(rest.front());
      if (!lastWasTried) continue;
      const EFI_STATUS status = BootOptionBootByNumber(rest.front(), rest);
      if (!std::exchange(announced, true)) AnnounceProtocolGuid(gFirstBootAttemptSignalGuid);
      if (IsFastBoot()) return status;
    }
    if (!lastWasTried || BootFlowLaunchRemovable() != EFI_NOT_STARTED) break;
    PollHotKeys();
    CpuPause();
  } while (!gEnterSetupRequest);
  return std::nullopt;
}

// Setup and the boot options in turn, until one of them takes the machine over or a fast boot gives up.
EFI_STATUS SetupAndBoot() {
  for (bool setupWanted = gEnterSetupRequest;; setupWanted = true) {
    const EFI_STATUS setupStatus = RunSetupIfWanted(setupWanted);
    ProceedToBoot();
    if (const auto next = TakeBootNext()) {
      if (IsFastBoot()) return setupStatus;
      Ignore(BootOptionBootByNumber(*next));
    }
    if (const OptionOrder options = LeadingActiveOptions(); options.empty()) {
      BootWithoutOptions();
    } else if (const auto status = BootInOrder(options)) {
      return *status;
    }
    if (gAccessLevel == AccessLevel::User && !gEnterSetupRequest) {
      HddSecurityFreezeAll();
      Ignore(LegacyBoot(nullptr));
    }
    CpuPause();
  }
}

void BootFlowRestoreOnExit() {
  gBootFlowValue = BootFlowCode::Normal;
  BootFlowPublishCode(gBootFlowValue);
}

}  // namespace

EFI_STATUS EFIAPI RunBootFlow() {
  EFI_STATUS status = EFI_UNSUPPORTED;
  if (++gBootFlowNesting > 1) {
    status = RunSetup();
  } else {
    Prepare();
    if (Decide()) status = SetupAndBoot();
    BootFlowRestoreOnExit();
  }
  --gBootFlowNesting;
  return status;
}

void PostTimerCancel() { gPostPendingTimer.Close(); }
