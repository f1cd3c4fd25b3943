#pragma once

#include "gui/toolkit/desktop.h"

// For a key that no widget took. With Shift, Ctrl, Alt or Logo it does nothing.
void GraphicalHotKeyDispatch(const DesktopKey& key);

void HelpHotKeyF1();
void LoadPreviousHotKeyF2();
void LoadOptimizedHotKeyF5();
void SaveHotKeyF10();
void ExitHotKeyEsc();
