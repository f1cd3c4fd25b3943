#include "engine/core/forms/setup_database.h"

#include "base/event.h"
#include "base/variables.h"
#include "engine/core/forms/form_set_parser.h"
#include "engine/core/forms/package_notifications.h"
#include "engine/core/forms/prebuilt_pages.h"
#include "engine/core/forms/question_index.h"
#include "engine/core/forms/ref_targets.h"
#include "engine/core/forms/refresh_events.h"
#include "engine/core/forms/setup_data.h"
#include "engine/core/forms/tables.h"
#include "engine/core/forms/varstores.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/hii_strings.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/defaults.h"
#include "engine/core/variables/field_log.h"

namespace {

constexpr EFI_GUID kDynamicPageCountGuid = Guid("B63BF800-F267-4F55-9217-E97FB3B69846");

// The form that was on the screen when its form set left.
struct ReopenRequest {
  EFI_HII_HANDLE Handle;
  UINT16 FormId;
};

bool gDatabaseExists;
std::vector<SETUP_HANDLE_RECORD> gSetupHandleRecords;
UINT64 gDynamicPageCount;
EFI_HII_HANDLE gPendingRemovalHandle;
std::optional<ReopenRequest> gFormReopenRequest;

auto FindHandleRecord(EFI_HII_HANDLE handle) {
  return std::ranges::find(gSetupHandleRecords, handle, &SETUP_HANDLE_RECORD::Handle);
}

// Only these can hold a form set: exporting each of the others, such as the lists of texts, fonts and pictures, only to
// find no forms in it would cost more than the forms themselves.
std::vector<EFI_HII_HANDLE> HiiListPackageListsWithForms() {
  PoolBuffer list;
  Ignore(ReadSized(list, [](UINTN* size, void* buffer) {
    return gHiiDatabase->ListPackageLists(gHiiDatabase, EFI_HII_PACKAGE_FORMS, nullptr, size,
                                          static_cast<EFI_HII_HANDLE*>(buffer));
  }));
  const auto* handles = reinterpret_cast<const EFI_HII_HANDLE*>(list.data());
  return {handles, handles + list.size() / sizeof(EFI_HII_HANDLE)};
}

SETUP_HANDLE_RECORD* HandleRecordAdd(EFI_HII_HANDLE handle) {
  std::unique_ptr<FormsPackage> package = FormSetGetFormsPackage(handle);
  if (!package) return nullptr;
  gSetupHandleRecords.push_back({handle, FormsPackageKeep(std::move(package))});
  return &gSetupHandleRecords.back();
}

void ParseAndCount(SETUP_HANDLE_RECORD& record) {
  record.Counted = !EFI_ERROR(FormSetParse(record.Handle, *record.Package));
  record.Parsed = true;
  gDynamicPageCount += record.Counted;
}

// The list of attached form sets has as many rows as this says.
void PublishDynamicPageCount() {
  WriteMarker(u"DynamicPageCount", kDynamicPageCountGuid, kVolatileBoot, BytesOf(gDynamicPageCount));
  VarCacheReload(SETUP_VAR_DYNAMIC_PAGE_COUNT);
  FormSetCountFillIn();
}

void ResizeCaches() {
  for (VariableCache* cache : {&gVarCacheCurrent, &gVarCacheStdDefaults, &gVarCacheMfgDefaults}) {
    if (!cache->empty()) cache->resize(gSetupVariableList.size());
  }
}

void LinkTables() {
  ResizeCaches();
  ForEachControl([](SETUP_CONTROL_RECORD& control) {
    if (control.Opcode.Code() == IfrOp::Ref) ControlResolveRefTarget(control);
  });
  QuestionIndexRebuild();
}

void VarCacheGrow(EFI_HII_HANDLE handle, UINT32 firstNewVariable) {
  std::vector<UINT32> unstored;
  for (UINT32 index = 0; index < gVarCacheCurrent.size(); ++index) {
    // A driver that comes back takes over its old variables, whose values left with it.
    const bool isReclaimed = gSetupVariableList[index].Handle == handle && VarCacheView(index).empty();
    if (index < firstNewVariable && !isReclaimed) continue;
    VarCacheLoadEntry(index);
    if (VarCacheView(index).empty() && !VarCacheIsStandIn(index)) unstored.push_back(index);
    for (VariableCache* defaults : {&gVarCacheStdDefaults, &gVarCacheMfgDefaults}) {
      // An empty value has nothing to give, and only a lack of memory refuses another.
      Ignore(VarCacheCopyIn(*defaults, index, 0, VarCacheView(index)));
    }
  }
  for (const auto& page : gSetupPageList) {
    if (page->Handle == handle) PageCopyDefaults(*page);
  }
  // As when setup opened, the defaults stand in only where the driver has stored nothing: a save would write them.
  for (const UINT32 index : unstored) {
    if (index < gVarCacheStdDefaults.size()) gVarCacheCurrent[index] = PoolBuffer::CopyOf(gVarCacheStdDefaults[index]);
    VarCacheNoteWrite(index);
  }
}

void ShowPagesOf(EFI_HII_HANDLE handle) {
  if (gSetupActive) PageTreeRebindControls();
  for (const auto& page : gSetupPageList) {
    if (page->Handle != handle) continue;
    if ((page->Flags & kPageAttached) && page->Parent == 0) page->Parent = gDefaultParentPage;
    if (gSetupActive) AdvancedPageBuildForms(page->Index, page->Index + 1);
  }
}

void EndDynamicMode() {
  gPendingRemovalHandle = nullptr;
  for (const auto& page : gSetupPageList) page->PendingRemoval = false;
}

// Its pages stay pending, in case what follows is an update of the same forms.
void FormSetRemoveDynamic(EFI_HII_HANDLE handle) {
  const auto record = FindHandleRecord(handle);
  if (record == gSetupHandleRecords.end()) return;
  Ignore(FormSetFinishDynamicUpdate());
  RefreshEventsCloseFor(handle);
  for (const auto& page : gSetupPageList) {
    if (page->Handle != handle) continue;
    if (gSetupActive) AdvancedPageRemoveForm(page->Index);
    if (page->Index == gActivePageIndex) gFormReopenRequest = {handle, page->FormId};
    for (SETUP_CONTROL_RECORD* control : page->Controls) control->Handle = nullptr;
    page->Handle = nullptr;
    page->PendingRemoval = true;
  }
  std::erase_if(gSetupPageList.front()->Controls,
                [&](const SETUP_CONTROL_RECORD* entry) { return entry->IsRef() && entry->Handle == handle; });
  gPendingRemovalHandle = handle;
  gDynamicPageCount -= record->Counted;
  gSetupHandleRecords.erase(record);
  QuestionIndexRebuild();
  PublishDynamicPageCount();
}

void FormSetAddDynamic(const PACKAGE_NOTIFICATION& change) {
  SETUP_HANDLE_RECORD* record = HandleRecordAdd(change.Handle);
  if (!record) return;
  if (change.IsNewList || change.Handle != gPendingRemovalHandle) Ignore(FormSetFinishDynamicUpdate());
  const auto firstNewVariable = static_cast<UINT32>(gSetupVariableList.size());
  {
    // A refresh event must not see the tables and caches while they grow.
    const RaisedTpl exclusive(TPL_CALLBACK);
    ParseAndCount(*record);
    LinkTables();
  }
  EndDynamicMode();
  VarCacheGrow(change.Handle, firstNewVariable);
  PublishDynamicPageCount();
  ShowPagesOf(change.Handle);
}

void ReopenShownForm() {
  const auto request = std::exchange(gFormReopenRequest, std::nullopt);
  if (!request || !gSetupActive) return;
  const SETUP_PAGE_RECORD* page = PageFindByHandle(request->Handle, request->FormId);
  AdvancedPageOpenForm(page ? page->Index : gDefaultParentPage);
}

}  // namespace

void FormSetCountFillIn() {
  const Bytes count = BytesOf(gDynamicPageCount);
  if (SETUP_VAR_DYNAMIC_PAGE_COUNT >= gVarCacheCurrent.size() ||
      SameBytes(gVarCacheCurrent[SETUP_VAR_DYNAMIC_PAGE_COUNT], count))
    return;
  // Only a lack of memory refuses it, and the list then keeps the rows it had.
  Ignore(VarCacheWriteFieldQuiet(SETUP_VAR_DYNAMIC_PAGE_COUNT, 0, count.size(), count.data()));
}

EFI_STATUS SetupDatabaseBuild() {
  SetupDatabaseRestoreImage();
  RETURN_IF_ERROR(HiiLocateProtocols());
  RETURN_IF_ERROR(PackageNotificationsStart());
  gDatabaseExists = true;
  for (EFI_HII_HANDLE handle : gSendFormHandles.empty() ? HiiListPackageListsWithForms() : gSendFormHandles) {
    HandleRecordAdd(handle);
  }
  {
    const RaisedTpl exclusive(TPL_CALLBACK);
    PrebuiltPagesAdopt(gSetupHandleRecords);
    for (SETUP_HANDLE_RECORD& record : gSetupHandleRecords) {
      if (!record.Parsed) ParseAndCount(record);
    }
    LinkTables();
  }
  PublishDynamicPageCount();
  return EFI_SUCCESS;
}

void SetupDatabaseRestoreImage() {
  PackageNotificationsStop();
  if (!std::exchange(gDatabaseExists, false)) return;
  RefreshEventsClose();
  gSetupHandleRecords.clear();
  gDynamicPageCount = 0;
  gPendingRemovalHandle = nullptr;
  gFormReopenRequest.reset();
  TablesFree();
  SetupDataIndex();
  LinkTables();
}

// Only a package list's last state matters, so whatever happened to it, its old forms go and its present ones come.
bool FormSetServeNotifications() {
  const std::vector<PACKAGE_NOTIFICATION> changes = PackageNotificationsTake();
  for (const PACKAGE_NOTIFICATION& change : changes) {
    FormSetRemoveDynamic(change.Handle);
    FormSetAddDynamic(change);
  }
  // A condition may ask for a question of the forms that came or went.
  if (!changes.empty()) VarCacheNoteAnyChange();
  ReopenShownForm();
  return !changes.empty();
}

EFI_STATUS FormSetFinishDynamicUpdate() {
  if (!gDatabaseExists) return EFI_UNSUPPORTED;
  if (!gPendingRemovalHandle) return EFI_SUCCESS;
  VariablesRelease(gPendingRemovalHandle);
  EndDynamicMode();
  return EFI_SUCCESS;
}

std::optional<EFI_IFR_STATEMENT> HiiHandleGetFormSetStrings(EFI_HII_HANDLE handle) {
  const auto record = FindHandleRecord(handle);
  if (record == gSetupHandleRecords.end()) return std::nullopt;
  const auto formSet = record->Package->FormSet().As<EFI_IFR_FORM_SET>();
  return EFI_IFR_STATEMENT{formSet.Title, formSet.Help};
}
