#include "engine/text/screen/post_progress.h"

#include "engine/text/screen/post_screen.h"

PROGRESS_BAR_RECORD gProgressBar;

void PostProgressAdvance() {
  constexpr UINTN kFrame = 2;
  PROGRESS_BAR_RECORD& bar = gProgressBar;
  bar.Filled += bar.Step;
  if (!gQuietBoot || !bar.GraphicsReady || bar.Filled > bar.Width) return;

  GopFillRect({bar.X, bar.Y, bar.Width, bar.Height}, bar.EmptyColor);
  GopFillRect({bar.X, bar.Y, bar.Filled, bar.Height}, bar.FillColor);
  GopFillRect({bar.X, bar.Y, bar.Width, kFrame}, bar.FrameColor);
  GopFillRect({bar.X, bar.Y + bar.Height - kFrame, bar.Width, kFrame}, bar.FrameColor);
  GopFillRect({bar.X, bar.Y, kFrame, bar.Height}, bar.FrameColor);
  GopFillRect({bar.X + bar.Width - kFrame, bar.Y, kFrame, bar.Height}, bar.FrameColor);
}
