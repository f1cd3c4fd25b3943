#pragma once

void ScreenCaptureHotKeyF12();
