// From the POST wait to the operating system: the one call in which the machine decides what to do.
#pragma once

#include "base/event.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/boot_flow_code.h"
#include "platform/uefi/post_ui.h"

// One byte; 1 leads into the update utility.
constexpr CHAR16 kUpdateRequestName[] = u"EnterSyUpdate";
constexpr EFI_GUID kUpdateRequestGuid = Guid("96569704-FCF8-4D11-9972-95C0E1FF65B7");

constexpr EFI_GUID gPostFlowStartSignalGuid = Guid("FEF8E123-4A35-404C-9495-DCCE763711EF");
constexpr EFI_GUID gPostWaitStartSignalGuid = Guid("1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D");
constexpr EFI_GUID gPostWaitEndSignalGuid = Guid("CAD40D6E-C871-4398-910D-2D74EE94711A");
constexpr EFI_GUID gSetupExitSignalGuid = Guid("03CCB061-CDA8-4C45-9609-ECDBCFD9E239");
constexpr EFI_GUID gFirstBootAttemptSignalGuid = Guid("C48D651C-9D0E-4CE7-AD39-EDD1AB836B30");
constexpr EFI_GUID gBootFallbackSignalGuid = Guid("06449BC5-4494-4F8C-8773-1D2464C0E7EC");

extern BootFlowCode gBootFlowValue;
extern bool gEnterSetupRequest;
extern bool gPostMessagesEnabled;
extern POST_FLOW_FLAGS gPostFlowFlags;  // KeepWaiting is the hold that forbids booting from setup
extern UINT32 gSetupFirstPage;          // the page that setup shows first; 0 for none
extern Event gPostHotKeyTimer;          // polls the hot keys from the logo until the flow starts
extern Event gPostPendingTimer;

// Waits, runs setup and boots. Returns only from a nested call, or when a fast boot gives up.
EFI_STATUS EFIAPI RunBootFlow();

// Cancels and closes gPostPendingTimer.
void PostTimerCancel();
