#include "engine/core/variables/variable_cache.h"

#include "base/text.h"
#include "base/variables.h"
#include "engine/core/forms/config_strings.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/hii_strings.h"
#include "engine/core/hooks.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/cached_orders.h"
#include "engine/core/variables/field_log.h"

VariableCache gVarCacheCurrent;
VariableCache gVarCacheStdDefaults;
VariableCache gVarCacheMfgDefaults;
VariableCache gVarCacheAtEntry;
bool gVarCacheChanged;

namespace {

VariableCache gVarCacheSnapshot;
std::vector<UINT32> gUnreadable;
// The snapshot was read for the next load, and nothing has been stored since.
bool gSnapshotIsFresh;

bool HasEntry(const VariableCache& cache, UINT32 index) {
  return index < cache.size() && index < gSetupVariableList.size();
}

// Without a note: VarCacheView hands the bytes out to be written.
MutableBytes CurrentBytes(UINT32 index) {
  return index < gVarCacheCurrent.size() ? gVarCacheCurrent[index].Span() : MutableBytes();
}

void ReadSnapshot() {
  VariableCache snapshot(gSetupVariableList.size());
  gUnreadable.clear();
  for (UINT32 index = 0; index < snapshot.size(); ++index) {
    if (EFI_ERROR(VariableRead(index, snapshot[index]))) gUnreadable.push_back(index);
  }
  gVarCacheSnapshot = std::move(snapshot);
}

void RefreshSnapshot() {
  // Until the graphical setup runs, other drivers are still changing their variables.
  if (gVarCacheSnapshot.size() == gSetupVariableList.size() && gBootPhase > BootPhase::SetupEntered) {
    return VarCacheRefreshEntry(gVarCacheSnapshot, SETUP_VAR_DYNAMIC_PAGE_COUNT);
  }
  ReadSnapshot();
}

// Storage holds the language's code, where a control sees its place in the list.
void VarCacheGetLanguageIndex(Bytes stored, MutableBytes field) {
  const auto language = std::ranges::find(gLanguageList, AsciiTextIn(stored), &LANGUAGE_RECORD::Code);
  if (language == gLanguageList.end()) return;
  std::ranges::fill(field, 0);
  CopyBytes(field, BytesOf(static_cast<UINT16>(language - gLanguageList.begin())));
}

EFI_STATUS WriteLanguageIndex(Bytes field) {
  UINT16 language = 0;
  CopyBytes(MutableBytesOf(language), field);
  if (language >= gLanguageList.size()) return EFI_INVALID_PARAMETER;
  const std::string& code = gLanguageList[language].Code;
  PoolBuffer terminated = PoolBuffer::Allocate(code.size() + 1);
  if (!terminated) return EFI_OUT_OF_RESOURCES;
  CopyBytes(terminated, ElementBytes(code));
  VarCacheReplaceEntry(gVarCacheCurrent[SETUP_VAR_LANGUAGE], std::move(terminated));
  // Every text is now another.
  VarCacheNoteAnyChange();
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS VarCacheLoadAll(const VariableCache* defaults) {
  const bool isFresh = std::exchange(gSnapshotIsFresh, false);
  if (!gVarCacheCurrent.empty() && !isFresh) VarCacheFreeSnapshot();
  gVarCacheCurrent.clear();
  VarCacheNoteAnyChange();
  if (gSetupVariableList.empty()) return EFI_VOLUME_CORRUPTED;
  RefreshSnapshot();
  EFI_STATUS status = VarCacheClone(gVarCacheSnapshot, gVarCacheCurrent);
  for (UINT32 index = 0; index < gVarCacheCurrent.size(); ++index) {
    VARIABLE_CACHE_ENTRY& entry = gVarCacheCurrent[index];
    if (gVarCacheSnapshot[index].empty() && defaults && HasEntry(*defaults, index) && !(*defaults)[index].empty()) {
      entry = PoolBuffer::CopyOf((*defaults)[index]);
      if (!entry) status = EFI_OUT_OF_RESOURCES;
    }
    OrderMarkDisabled(index);
  }
  BootOptionCountsFillIn();
  FormSetCountFillIn();
  return status;
}

void VarCacheFreeSnapshot() {
  gVarCacheSnapshot.clear();
  gSnapshotIsFresh = false;
}

EFI_STATUS VarCacheReadStorage(VariableCache& values) {
  ReadSnapshot();
  RETURN_IF_ERROR(VarCacheClone(gVarCacheSnapshot, values));
  // A load clears the cache before it reads, and so finds none of these: the copy has what the cache holds now.
  for (UINT32 index = 0; index < values.size(); ++index) {
    if (gSetupVariableList[index].Flags & kVariableCacheOnly) gVarCacheSnapshot[index] = {};
  }
  gSnapshotIsFresh = true;
  return EFI_SUCCESS;
}

EFI_STATUS VarCacheClone(const VariableCache& source, VariableCache& copy) {
  copy = VariableCache(source.size());
  for (size_t index = 0; index < source.size(); ++index) {
    if (source[index].empty()) continue;
    copy[index] = PoolBuffer::CopyOf(source[index]);
    if (!copy[index]) return EFI_OUT_OF_RESOURCES;
  }
  return EFI_SUCCESS;
}

bool VarCacheIsStandIn(UINT32 index) { return std::ranges::count(gUnreadable, index) != 0; }

EFI_STATUS VariableRead(UINT32 index, PoolBuffer& value) {
  value = {};
  if (index >= gSetupVariableList.size()) return EFI_SUCCESS;
  SETUP_VARIABLE_RECORD& variable = gSetupVariableList[index];
  if (variable.Flags & kVariableCacheOnly) {
    value = VarCacheGetCopy(index);
  } else if (VariableIsPlain(index)) {
    UINT32 attributes = 0;
    const EFI_STATUS status = ReadVariable(variable.Name.c_str(), variable.VendorGuid, value, &attributes);
    if (value) variable.Attributes = attributes;
    if (status != EFI_NOT_FOUND) return status;
  } else if (variable.Size != 0 && variable.Handle) {
    value = PoolBuffer::Allocate(variable.Size);
    if (!value) return EFI_OUT_OF_RESOURCES;
    // A driver that has stored nothing yet finds nothing to hand out. Any other failure hides settings that are there.
    const EFI_STATUS status = ConfigReadQuestion(index, 0, value);
    if (EFI_ERROR(status)) value = {};
    if (status != EFI_NOT_FOUND) return status;
  }
  return EFI_SUCCESS;
}

PoolBuffer VariableReadByIndex(UINT32 index) {
  PoolBuffer value;
  Ignore(VariableRead(index, value));
  return value;
}

EFI_STATUS VariableStore(UINT32 index, Bytes value) {
  if (index >= gSetupVariableList.size() || value.empty()) return EFI_INVALID_PARAMETER;
  const SETUP_VARIABLE_RECORD& variable = gSetupVariableList[index];
  if (variable.Flags & kVariableNeverWritten) return EFI_SUCCESS;
  gSnapshotIsFresh = false;
  if (!VariableIsPlain(index)) return ConfigWriteQuestion(index, value);
  return WriteVariable(variable.Name.c_str(), variable.VendorGuid,
                       variable.Attributes != 0 ? variable.Attributes : kStoredRuntime, value);
}

EFI_STATUS VariableWriteByIndex(UINT32 index, Bytes value) {
  RETURN_IF_ERROR(VariableStore(index, value));
  VarCacheReload(index);
  return EFI_SUCCESS;
}

void VarCacheReplaceEntry(VARIABLE_CACHE_ENTRY& entry, PoolBuffer value) {
  if (entry.size() == value.size()) {
    CopyBytes(entry, value);
  } else {
    entry = std::move(value);
  }
}

void VarCacheRefreshEntry(VariableCache& cache, UINT32 index) {
  PoolBuffer stored = VariableReadByIndex(index);
  if (stored.empty() || !HasEntry(cache, index)) return;
  VarCacheReplaceEntry(cache[index], std::move(stored));
  if (&cache == &gVarCacheCurrent) VarCacheNoteWrite(index);
}

void VarCacheLoadEntry(UINT32 index) {
  PoolBuffer stored;
  std::erase(gUnreadable, index);
  if (EFI_ERROR(VariableRead(index, stored))) gUnreadable.push_back(index);
  if (!HasEntry(gVarCacheCurrent, index)) return;
  gVarCacheCurrent[index] = std::move(stored);
  VarCacheNoteWrite(index);
}

void VarCacheReload(UINT32 index) {
  if (gVarCacheCurrent.empty() && EFI_ERROR(VarCacheLoadAll())) return;
  VarCacheRefreshEntry(gVarCacheCurrent, index);
}

EFI_STATUS VarCacheCopyOut(VariableCache& cache, UINT32 index, size_t offset, MutableBytes field) {
  if (!HasEntry(cache, index) || field.empty()) return EFI_INVALID_PARAMETER;
  if (cache[index].empty() && &cache == &gVarCacheCurrent) {
    VarCacheLoadEntry(index);
  } else if (cache[index].empty()) {
    VarCacheRefreshEntry(cache, index);
  }
  const Bytes value = cache[index];
  if (&cache == &gVarCacheCurrent) {
    VarCacheNoteRead(index, offset, field.size());
  } else {
    VarCacheNoteOutsideRead();
  }
  if (value.empty() && !(gSetupVariableList[index].Flags & kVariableScratch)) return EFI_INVALID_PARAMETER;
  std::ranges::fill(field, 0);
  if (offset < value.size()) CopyBytes(field, value.subspan(offset));
  return EFI_SUCCESS;
}

EFI_STATUS VarCacheCopyIn(VariableCache& cache, UINT32 index, size_t offset, Bytes field) {
  if (!HasEntry(cache, index) || field.empty()) return EFI_INVALID_PARAMETER;
  VARIABLE_CACHE_ENTRY& entry = cache[index];
  const size_t end = offset + field.size();
  if (end > entry.size() && !entry.Resize(end)) return EFI_OUT_OF_RESOURCES;
  CopyBytes(entry.Span().subspan(offset), field);
  if (&cache == &gVarCacheCurrent) VarCacheNoteWrite(index, offset, field.size());
  return EFI_SUCCESS;
}

EFI_STATUS VarCacheReadField(UINT32 index, size_t offset, size_t size, void* field, bool fromDefaults) {
  if (!field) return EFI_INVALID_PARAMETER;
  VariableCache& cache = fromDefaults || gVarCacheCurrent.empty() ? gVarCacheStdDefaults : gVarCacheCurrent;
  const MutableBytes bytes(static_cast<UINT8*>(field), size);
  RETURN_IF_ERROR(VarCacheCopyOut(cache, index, offset, bytes));
  if (index == SETUP_VAR_LANGUAGE) VarCacheGetLanguageIndex(CurrentBytes(index), bytes);
  return EFI_SUCCESS;
}

EFI_STATUS VarCacheWriteFieldQuiet(UINT32 index, size_t offset, size_t size, const void* field) {
  if (!HasEntry(gVarCacheCurrent, index) || !field || size == 0) return EFI_INVALID_PARAMETER;
  const Bytes bytes(static_cast<const UINT8*>(field), size);
  if (index == SETUP_VAR_LANGUAGE) return WriteLanguageIndex(bytes);
  if (VariableIsOrder(index) && size == sizeof(UINT16)) {
    return VarCacheCopyIn(gVarCacheCurrent, index, 0, OrderApplySlotEdit(index, offset, ReadAt<UINT16>(bytes, 0)));
  }
  return VarCacheCopyIn(gVarCacheCurrent, index, offset, bytes);
}

EFI_STATUS VarCacheWriteField(UINT32 index, size_t offset, size_t size, const void* field) {
  RETURN_IF_ERROR(VarCacheWriteFieldQuiet(index, offset, size, field));
  EFI_STATUS status = EFI_SUCCESS;
  if (index == SETUP_VAR_LANGUAGE) {
    if (gTextSetupPage) gTuiRedraw.Redraw = true;
    status = VariableWriteByIndex(index, CurrentBytes(index));
  }
  if (!VariableIsInRuns(index, kEngineVariables)) {
    HookInvoke(HOOK_VALUE_CHANGED);
    gVarCacheChanged = true;
  }
  return status;
}

UINT16 VarCacheReadWord(UINT32 index, size_t offset) {
  UINT16 word = 0;
  Ignore(VarCacheReadField(index, offset, sizeof(word), &word));
  return word;
}

EFI_STATUS VarCacheWriteWord(UINT32 index, UINT16 value, size_t offset) {
  return VarCacheWriteField(index, offset, sizeof(value), &value);
}

MutableBytes VarCacheView(UINT32 index) {
  VarCacheNoteRead(index);
  VarCacheNoteWrite(index);
  return CurrentBytes(index);
}

PoolBuffer VarCacheGetCopy(UINT32 index) {
  VarCacheNoteRead(index);
  const Bytes value = CurrentBytes(index);
  return value.empty() ? PoolBuffer() : PoolBuffer::CopyOf(value);
}

PoolBuffer VarCacheGetCopyOrRead(UINT32 index) {
  return CurrentBytes(index).empty() ? VariableReadByIndex(index) : VarCacheGetCopy(index);
}
