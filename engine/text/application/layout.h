#pragma once

// Lays the text interface out for the console's current mode.
void TuiLayoutApplyColumns();
