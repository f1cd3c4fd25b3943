// Setup never edits stored variables: its controls read and write these copies, which a save writes back.
#pragma once

#include <span>
#include <vector>

#include "base/byte_reader.h"
#include "base/pool.h"
#include "engine/core/variables/variable_index.h"

// One entry for each of gSetupVariableList; empty for a variable without a value. An entry's bytes stay where they are
// for as long as its size does and the cache is not loaded anew.
using VARIABLE_CACHE_ENTRY = PoolBuffer;
using VariableCache = std::vector<VARIABLE_CACHE_ENTRY>;

// A cache that does not exist is empty.
extern VariableCache gVarCacheCurrent;
extern VariableCache gVarCacheStdDefaults;
extern VariableCache gVarCacheMfgDefaults;
extern VariableCache gVarCacheAtEntry;  // what the change review compares with

// Set by every VarCacheWriteField but those to the engine's own bookkeeping variables.
extern bool gVarCacheChanged;

// Rebuilds the current cache from storage. `defaults` fills the entries for which storage has nothing.
EFI_STATUS VarCacheLoadAll(const VariableCache* defaults = nullptr);
void VarCacheFreeSnapshot();
// Every stored value. The next load of the graphical setup takes them as they are read here, unless something is
// stored in between.
EFI_STATUS VarCacheReadStorage(VariableCache& values);
EFI_STATUS VarCacheClone(const VariableCache& source, VariableCache& copy);

// The stored value; empty when there is none.
PoolBuffer VariableReadByIndex(UINT32 index);
// The same for those who would write in its place: it fails for a variable that is there and cannot be read.
EFI_STATUS VariableRead(UINT32 index, PoolBuffer& value);
// Whether that happened when the cache was loaded, so that its entry only stands in for the stored value.
bool VarCacheIsStandIn(UINT32 index);
// Stores the value, and reloads the current entry from what storage then holds.
EFI_STATUS VariableWriteByIndex(UINT32 index, Bytes value);
// The same without the reload.
EFI_STATUS VariableStore(UINT32 index, Bytes value);

void VarCacheReplaceEntry(VARIABLE_CACHE_ENTRY& entry, PoolBuffer value);
// Both keep the old value when storage has none.
void VarCacheRefreshEntry(VariableCache& cache, UINT32 index);
void VarCacheReload(UINT32 index);
// Reads the current value anew, and notes whether storage could be read, as VarCacheIsStandIn tells.
void VarCacheLoadEntry(UINT32 index);

// Plain copies out of and into any cache. Bytes past the entry's end read as zero, and a write there grows it.
EFI_STATUS VarCacheCopyOut(VariableCache& cache, UINT32 index, size_t offset, std::span<UINT8> field);
EFI_STATUS VarCacheCopyIn(VariableCache& cache, UINT32 index, size_t offset, Bytes field);

// A field as controls see it: the language is an index into gLanguageList, and a 16-bit write to a boot, driver or
// legacy order moves the other slots so that every option is still there once. A new language is stored at once.
EFI_STATUS VarCacheReadField(UINT32 index, size_t offset, size_t size, void* field, bool fromDefaults = false);
EFI_STATUS VarCacheWriteField(UINT32 index, size_t offset, size_t size, const void* field);
// Without the store, the hook and gVarCacheChanged.
EFI_STATUS VarCacheWriteFieldQuiet(UINT32 index, size_t offset, size_t size, const void* field);

// Counts and order slots. A word that cannot be read is 0.
UINT16 VarCacheReadWord(UINT32 index, size_t offset = 0);
EFI_STATUS VarCacheWriteWord(UINT32 index, UINT16 value, size_t offset = 0);

// The current value in place, to read or to write; empty when there is none.
std::span<UINT8> VarCacheView(UINT32 index);
PoolBuffer VarCacheGetCopy(UINT32 index);
PoolBuffer VarCacheGetCopyOrRead(UINT32 index);

// Builds the database and the default sets, so that a missing or short password variable can be written in full.
EFI_STATUS SetupDataReload();
