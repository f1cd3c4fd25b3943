// What is about to be saved, and what was saved last.
#pragma once

// Lists what changed since setup was entered. Ok saves everything, logs the list and resets.
void ChangeReviewShow();
// Shows that log.
void LastModifiedOnActivate();
