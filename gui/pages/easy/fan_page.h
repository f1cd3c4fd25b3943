#pragma once

// Builds gFanPageRoot anew, and shows it.
void FanPageBuild();
void FanPageHotKeyF6();
