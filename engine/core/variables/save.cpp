#include "engine/core/variables/save.h"

#include "base/protocols.h"
#include "engine/core/console_strings.h"
#include "engine/core/forms/callbacks.h"
#include "engine/core/forms/conditions.h"
#include "engine/core/forms/driver_call.h"
#include "engine/core/forms/setup_data.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/hooks.h"
#include "engine/core/options/legacy_order.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/cached_orders.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/field_log.h"

bool gResetPending;
bool gSavedInSetup;

namespace {

// The language, and what only the engine's lists and dialogs fill in.
constexpr UINT32 kKeptByDefaults[] = {
    SETUP_VAR_LANGUAGE,           SETUP_VAR_USER_DEFAULTS,     SETUP_VAR_HDD_SECURITY,
    SETUP_VAR_DELETE_BOOT_OPTION, SETUP_VAR_ADD_BOOT_OPTION,   SETUP_VAR_LEGACY_GROUP_COUNT,
    SETUP_VAR_LEGACY_GROUP_SIZE,  SETUP_VAR_ADD_DRIVER_OPTION, SETUP_VAR_DELETE_DRIVER_OPTION,
};

bool Confirms(const SETUP_MESSAGE* question) { return !question || TuiUserAgrees(*question); }

void ShowError(UINT16 title, const std::u16string& text) {
  UINT8 button = 0;
  Ignore(gPostUi.ShowMessageBox(GetPostBoxString(title).c_str(), text.c_str(), MessageBoxType::Ok, &button));
}

bool ReportObjection(const SETUP_PAGE_RECORD& page, CONTROL_KIND kind, CONDITION_CLASS objection, UINT16 title) {
  if (!page.Handle) return false;
  for (const SETUP_CONTROL_RECORD* check : page.Controls) {
    if (check->Kind != kind || !check->Condition || ControlEvaluateCondition(*check) != objection) continue;
    ShowError(title, GetPostBoxString(check->Handle, check->Condition->Opcode.As<EFI_STRING_ID>()));
    return true;
  }
  return false;
}

// A driver may well refuse to be handed back what it has already, and the user has lost nothing by that.
bool IsUnchangedDriverValue(UINT32 index) {
  if (index < SetupDataVariableCount()) return false;
  const PoolBuffer stored = VariableReadByIndex(index);
  const bool startedAtDefaults =
      (VarCacheIsStandIn(index) || (stored.empty() && !VariableIsPlain(index))) && index < gVarCacheStdDefaults.size();
  return SameBytes(startedAtDefaults ? gVarCacheStdDefaults[index] : stored, VarCacheView(index));
}

bool IsUnchangedSinceEntry(UINT32 index) {
  return index < gVarCacheAtEntry.size() && !gVarCacheAtEntry[index].empty() &&
         SameBytes(gVarCacheAtEntry[index], VarCacheView(index));
}

EFI_STATUS WriteEveryVariable() {
  EFI_STATUS firstFailure = EFI_SUCCESS;
  for (UINT32 index = 0; index < gVarCacheCurrent.size(); ++index) {
    const EFI_STATUS status = VariableSave(index);
    if (EFI_ERROR(status) && !EFI_ERROR(firstFailure) && !IsUnchangedDriverValue(index)) firstFailure = status;
  }
  return firstFailure;
}

EFI_STATUS SaveUnchecked() {
  // A form set that has left takes its storage with it.
  Ignore(FormSetFinishDynamicUpdate());
  AnnounceProtocolGuid(gSaveStartSignalGuid);
  const auto saveFlag = VariableFindByVarStoreId(VARSTORE_ID_SAVE_FLAG);
  // A volatile word for the drivers that watch the save; its entry was written when setup opened, so it needs no
  // memory.
  if (gResetPending && saveFlag) Ignore(VarCacheWriteWord(*saveFlag, 1));
  const EFI_STATUS status = WriteEveryVariable();
  HookInvoke(HOOK_VALUES_SAVED);
  AnnounceProtocolGuid(gSaveDoneSignalGuid);
  return status;
}

// For a password the default sets hold what was stored when setup opened, which would undo a change made since.
bool IsPassword(const SETUP_CONTROL_RECORD& control) {
  if (control.Variable == SETUP_VAR_PASSWORDS) return control.Offset < kPasswordFieldsSize;
  return control.Kind == CONTROL_KIND_PASSWORD && control.StandardDefault.empty();
}

// Where the driver does not supply the default itself.
void CopyControlDefault(const SETUP_CONTROL_RECORD& control, const VariableCache& defaults) {
  const UINT32 index = control.Variable;
  if (!control.HasValue() || index >= defaults.size() || std::ranges::count(kKeptByDefaults, index) != 0) return;
  if ((control.Flags & kControlDefaultExpression) || IsPassword(control)) return;
  const Bytes values = defaults[index];
  const size_t width = control.Kind == CONTROL_KIND_ORDERED_LIST ? control.StandardDefault.size() : control.Width;
  if (values.empty() || control.Offset + width > values.size()) return;

  if (index == SETUP_VAR_LEGACY_DEV_ORDER) {
    // Without a legacy BIOS, or with damaged defaults, the devices keep their order.
    Ignore(LegacyOrderMergeDefaults(values));
  } else if (!VariableIsOrder(index)) {
    // Only a lack of memory refuses it, and the field then keeps its value.
    Ignore(VarCacheCopyIn(gVarCacheCurrent, index, control.Offset, values.subspan(control.Offset, width)));
  } else if (PoolBuffer order = PoolBuffer::CopyOf(values); order && index < gVarCacheCurrent.size()) {
    VarCacheReplaceEntry(gVarCacheCurrent[index], std::move(order));
    VarCacheNoteWrite(index);
    OrderFitToOptions(index);
  }
}

void RedrawTextSetup() {
  if (gTextSetupPage) gTuiRedraw.Redraw = true;
}

}  // namespace

EFI_STATUS VariableSave(UINT32 index) {
  if (VarCacheIsStandIn(index) && !VarCacheView(index).empty()) return EFI_NOT_READY;
  if (index == SETUP_VAR_BOOT_ORDER) return BootOrderSave();
  if (index == SETUP_VAR_DRIVER_ORDER) return DriverOrderSave();
  if (index == SETUP_VAR_LEGACY_DEV_ORDER) return LegacyOrderSave();
  const bool hasStorage = VariableIsPlain(index) || gSetupVariableList[index].Handle;
  if (!hasStorage || VarCacheView(index).empty()) return EFI_SUCCESS;
  // A driver takes a store that it is handed as one to apply, such as a screen resolution that nobody chose.
  if (!VariableIsPlain(index) && IsUnchangedSinceEntry(index)) return EFI_SUCCESS;
  RETURN_IF_ERROR(VariableWriteByIndex(index, VarCacheView(index)));
  if (index == SETUP_VAR_LANGUAGE) gLanguageAtDefaultsLoad = VarCacheGetCopy(index);
  return EFI_SUCCESS;
}

EFI_STATUS SetupSaveValuesNoPrompt() { return SetupCheckNoSubmit() ? EFI_ABORTED : SaveUnchecked(); }

bool SetupSaveValues(const SETUP_MESSAGE* confirmation) {
  if (!Confirms(confirmation) || SetupCheckNoSubmit()) return false;
  if (gTextSetupPage && PageReportInconsistency(*gTextSetupPage)) return false;
  if (!EFI_ERROR(SaveUnchecked())) return true;
  SetupReportSaveFailure();
  return false;
}

bool SetupSaveAndReset() {
  if (!SetupSaveValues(&MSG_SAVE_AND_RESET)) return false;
  gSavedInSetup = true;
  gResetPending = true;
  return true;
}

void SetupReportSaveFailure() { ShowError(MSG_SAVE_FAILED.Title, GetPostBoxString(MSG_SAVE_FAILED.Text)); }

bool SetupDiscardAndExit() {
  if (!Confirms(&MSG_EXIT_WITHOUT_SAVING)) return false;
  if (EFI_ERROR(SetupLoadPreviousValues())) SetupReportSaveFailure();
  gSavedInSetup = false;
  return true;
}

EFI_STATUS SetupLoadPreviousValues(bool confirm) {
  if (!Confirms(confirm ? &MSG_LOAD_PREVIOUS_VALUES : nullptr)) return EFI_ABORTED;
  BootOptionsUndoDeletions();
  VarCacheFreeSnapshot();
  EFI_STATUS status = VarCacheLoadAll();
  VarCacheFreeSnapshot();
  // A new language was stored as soon as it was chosen.
  const EFI_STATUS language =
      gLanguageAtDefaultsLoad.empty() ? EFI_SUCCESS : VariableWriteByIndex(SETUP_VAR_LANGUAGE, gLanguageAtDefaultsLoad);
  if (!EFI_ERROR(status)) status = language;
  HookInvoke(HOOK_PREVIOUS_VALUES_LOADED);
  LegacyGroupPublishSize();
  if (!gSavedInSetup) gResetPending = false;
  SetupInvokeAllCallbacks(CallbackRequest::Retrieve);
  RedrawTextSetup();
  AnnounceProtocolGuid(gPreviousValuesLoadedSignalGuid);
  return status;
}

void SetupLoadDefaults(const VariableCache& defaults, const SETUP_MESSAGE* confirmation) {
  if (!Confirms(confirmation)) return;
  {
    const BrowserCallbackScope scope;
    ControlBackupValue(nullptr);
    ForEachControl([&](const SETUP_CONTROL_RECORD& control) {
      if (!control.IsInteractive() ||
          ControlInvokeCallback(control, CallbackRequest::DefaultStandard) == EFI_UNSUPPORTED) {
        CopyControlDefault(control, defaults);
      }
    });
    AnnounceProtocolGuid(gDefaultsLoadedSignalGuid);
  }
  LegacyGroupPublishSize();
  gResetPending = true;
  HookInvoke(HOOK_DEFAULTS_LOADED);
  RedrawTextSetup();
}

bool PageReportInconsistency(UINTN page) {
  const SETUP_PAGE_RECORD* record = PageGetRecord(page);
  return record &&
         ReportObjection(*record, CONTROL_KIND_INCONSISTENT_IF, CONDITION_INCONSISTENT, kStrInconsistencyError);
}

bool SetupCheckNoSubmit() {
  return std::ranges::any_of(gSetupPageList, [](const auto& page) {
    return ReportObjection(*page, CONTROL_KIND_NO_SUBMIT_IF, CONDITION_NO_SUBMIT, kStrSubmitError);
  });
}
