#pragma once

#include "gui/pages/model/setup_layer.h"

void HelpHotKeyF1();
void LoadPreviousHotKeyF2();
void LoadOptimizedHotKeyF5();
void SaveHotKeyF10();
void ExitHotKeyEsc();
