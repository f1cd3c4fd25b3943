// The configuration strings in which drivers hand out and take back the contents of their varstores.
#pragma once

#include "base/pool.h"
#include "engine/core/forms/records.h"

// "GUID=...&NAME=...&PATH=..."; empty when the variable's driver has no device path.
std::u16string ConfigHeaderBuild(const SETUP_VARIABLE_RECORD& variable);
std::u16string ConfigOffsetWidth(size_t offset, size_t width);

// Copies what the OFFSET, WIDTH and VALUE elements say about the bytes from `offset` on into `field`. Returns how many
// bytes that was; anything outside the field is passed over.
size_t ConfigApplyBlocks(std::u16string_view config, size_t offset, MutableBytes field);

// The value in a driver's answer. EFI_NOT_FOUND when the answer is malformed or does not fill the field.
EFI_STATUS ConfigParseResult(std::u16string_view result, const SETUP_VARIABLE_RECORD& variable, size_t offset,
                             MutableBytes field);

// `index` names a variable that is not plain. A name/value variable has no offsets.
EFI_STATUS ConfigReadQuestion(UINT32 index, size_t offset, MutableBytes field);
EFI_STATUS ConfigWriteQuestion(UINT32 index, Bytes value);
