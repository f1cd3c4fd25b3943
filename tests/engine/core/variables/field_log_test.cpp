/*
 * Checks the log of cache writes as a page uses it: note the count, ask later for the writes since
 * then, and drop what is older. A count from before the dropped part gets no answer, not an empty
 * list.
 */
#include "engine/core/variables/field_log.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT32 kCard = 7;

// A page looks after every change of a long session, and forgets what it has seen.
TEST(FieldLog, KnowsTheWritesSinceTheLastLookHoweverManyCameBefore) {
  UINT64 looked = VarCacheWriteCount();
  for (UINT32 change = 0; change < 10000; ++change) {
    VarCacheNoteWrite(kCard, change % 500, 1);
    const auto written = VarCacheWritesSince(looked);
    ASSERT_TRUE(written) << "after " << change << " changes";
    ASSERT_EQ(written->size(), 1U);
    EXPECT_EQ(written->front(), (VARIABLE_FIELD{kCard, change % 500, 1}));
    looked = VarCacheWriteCount();
    VarCacheForgetWritesBefore(looked);
  }
}

TEST(FieldLog, WhatWasForgottenIsUnknownRatherThanNothing) {
  const UINT64 before = VarCacheWriteCount();
  VarCacheNoteWrite(kCard, 3, 1);
  VarCacheNoteWrite(kCard, 4, 1);
  // Drops only the write to field 3, so a look from before + 1 still finds field 4.
  VarCacheForgetWritesBefore(before + 1);
  EXPECT_FALSE(VarCacheWritesSince(before));
  ASSERT_TRUE(VarCacheWritesSince(before + 1));
  EXPECT_EQ(VarCacheWritesSince(before + 1)->size(), 1U);
}

}  // namespace
