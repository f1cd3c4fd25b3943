#pragma once

// Builds the list of what changed since setup was entered, and shows it with the focus on Ok.
void ChangeReviewShow();
