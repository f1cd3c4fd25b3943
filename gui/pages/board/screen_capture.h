#pragma once

// Saves the screen, as it is before the question which USB drive to use, as a BMP file named after the time.
void ScreenCaptureHotKeyF12();
